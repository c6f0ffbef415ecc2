// Haptics: patterns reach the backend in the order played, each with a trace line.
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"

namespace {

// Plays patterns through the world's Haptics service and checks where they arrive. With no backend
// set, Recording() gives access to a recorder that keeps order and repeats, and each Play adds one
// trace line, provided trace recording is on beforehand. After SetBackend the replacement receives
// the patterns and Recording() returns null.
TEST(Haptics, RecordsAndTracesPatternsInOrder) {
    World world;
    world.GetTrace().SetRecording(true);
    Haptics& haptics = world.Service<Haptics>();
    // LightImpact comes twice, so a recorder that merged repeats or sorted the patterns would fail
    // the comparison.
    const std::vector<HapticKind> played = {HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::LightImpact,
                                            HapticKind::Success, HapticKind::Failure};
    for (HapticKind k : played) haptics.Play(k);
    ASSERT_NE(haptics.Recording(), nullptr);
    EXPECT_EQ(haptics.Recording()->Played(), played);
    ASSERT_EQ(world.GetTrace().Lines().size(), played.size());
    EXPECT_EQ(world.GetTrace().Lines()[1]["event"], "haptic");
    EXPECT_EQ(world.GetTrace().Lines()[1]["kind"], "MediumImpact");
}

class ListBackend final : public HapticsBackend {
public:
    explicit ListBackend(std::vector<HapticKind>& out) : out_(out) {}
    void Play(HapticKind kind) override { out_.push_back(kind); }

private:
    // A reference, so the test can still read the list after ownership of the backend has moved to
    // the service.
    std::vector<HapticKind>& out_;
};

TEST(Haptics, AnotherBackendReceivesThePatternsInstead) {
    World world;
    std::vector<HapticKind> device;
    world.Service<Haptics>().SetBackend(std::make_unique<ListBackend>(device));
    world.Service<Haptics>().Play(HapticKind::Failure);
    EXPECT_EQ(device, std::vector<HapticKind>{HapticKind::Failure});
    EXPECT_EQ(world.Service<Haptics>().Recording(), nullptr);
}

}  // namespace
