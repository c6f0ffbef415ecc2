// SaveNoticeTest - the player is told once, for a few seconds, when the store stops saving.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/SaveNotice.h"
#include "platform/ui/UiService.h"

namespace {

// A store that can be told to fail, as a file does when the disk fills.
class FailingStore final : public KeyValueStore {
public:
    bool failing = false;
    MemoryStore values;
    std::optional<Value> Read(std::string_view k) const override { return values.Read(k); }
    bool HasKey(std::string_view k) const override { return values.HasKey(k); }
    void DeleteAll() override { values.DeleteAll(); }
    void Apply(const StoreBatch& b) override { values.Apply(b); }
    bool IsSaveFailing() const override { return failing; }
};

int NoticeLabels(World& world) {
    int n = 0;
    for (const UiDrawItem& item : world.Service<UiService>().ImmediateLabels()) n += item.text == SaveNotice::kText;
    return n;
}

TEST(SaveNotice, ShowsOnceForAFewSecondsWhenTheStoreStopsSaving) {
    World world;
    world.Log().SetEcho(false);
    auto owned = std::make_unique<FailingStore>();
    FailingStore& store = *owned;
    world.SetStore(std::move(owned));
    SaveNotice& notice = world.CreateObject("SaveNotice").AddComponent<SaveNotice>();

    for (int i = 0; i < 30; ++i) world.Step(0.1f);
    EXPECT_FALSE(notice.Showing()) << "a store that saves says nothing";

    store.failing = true;
    world.Step(0.1f);
    EXPECT_TRUE(notice.Showing());
    EXPECT_EQ(NoticeLabels(world), 1);
    world.GetTime().SetTimeScale(0);  // a paused game still ends the notice
    for (int i = 0; i < 70; ++i) world.Step(0.1f);
    EXPECT_FALSE(notice.Showing());
    EXPECT_EQ(NoticeLabels(world), 0);

    store.failing = false;
    world.Step(0.1f);
    store.failing = true;
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_FALSE(notice.Showing()) << "told once a session";
}

}  // namespace
