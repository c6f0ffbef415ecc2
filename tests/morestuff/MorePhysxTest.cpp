// MorePhysxTest - the sloped-forward direction: from ground point 1 to ground point 2 when both probes
// hit, the object's forward axis when one misses, and the events of the pair that was passed.
#include <vector>

#include "ProbeWorld.h"
#include "morestuff/MorePhysx.h"

namespace {

using namespace probe_test;
using Orvane::MoreStuff::MorePhysx;
using Orvane::MoreStuff::Raycheck;

class SlopedForward : public ProbeWorld {
protected:
    SlopedForward() {
        runner.SetPosition({0, 3, 0});
        runner.SetRotation(Quat::AngleAxis(90, {0, 1, 0}));  // facing +x
    }
    // Probe 1 one unit behind the runner (in world z), probe 2 one unit ahead, both reaching 10.
    static Raycheck Pair(float length1 = 10, float length2 = 10) {
        Raycheck check;
        check.ray1data = Probe({0, 0, -1}, length1);
        check.ray2data = Probe({0, 0, 1}, length2);
        return check;
    }
    SceneObject& runner = world.CreateObject("runner");
};

TEST_F(SlopedForward, PointsFromTheFirstGroundPointToTheSecond) {
    Floor(0, {-5, 0, -5}, {5, 0, 0});  // behind: ground at 0
    Floor(1, {-5, 0, 0}, {5, 0, 5});   // ahead: a step up to 1
    ExpectNear(MorePhysx::GetSlopedForward(Pair(), runner), Vec3{0, 1, 2}.Normalized());
}

TEST_F(SlopedForward, AMissGivesTheForwardAxisAndProbeTwoIsNotCastAfterProbeOne) {
    Floor(0, {-5, 0, -5}, {5, 0, 0});  // ground under probe 1 only
    struct Case {
        const char* what;
        Raycheck check;
        std::size_t hits1;
        int misses1;
        std::size_t hits2;
        int misses2;
    } cases[] = {
        {"probe 1 misses", Pair(1), 0, 1, 0, 0},
        {"probe 2 misses", Pair(), 1, 0, 0, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventLog log;
        log.Listen(c.check);
        ExpectNear(MorePhysx::GetSlopedForward(c.check, runner), runner.Forward());
        EXPECT_EQ(log.hits1.size(), c.hits1);
        EXPECT_EQ(log.misses1, c.misses1);
        EXPECT_EQ(log.hits2.size(), c.hits2);
        EXPECT_EQ(log.misses2, c.misses2);
    }
}

TEST_F(SlopedForward, BothProbesOnOnePointGiveZero) {
    Floor(0);
    Raycheck check = Pair();
    check.ray2data.offset = check.ray1data.offset;
    EXPECT_EQ(MorePhysx::GetSlopedForward(check, runner), Vec3{});
}

TEST_F(SlopedForward, FansUseTheFirstEntryEvenWhenALaterRayHit) {
    // Probe 1 is a fan of two rays along x (at x = 1 and 2); only the second finds ground, so entry 0
    // is empty and its point reads (0, 0, 0).
    Floor(0, {1.5f, 0, -5}, {5, 0, 5});
    Raycheck check;
    check.ray1data = Fan({3, 0, 0}, 2);
    check.ray2data = Probe({4, 0, 0});
    ExpectNear(MorePhysx::GetSlopedForward(check, runner), {1, 0, 0});  // from (0, 0, 0) to (4, 0, 0)
}

TEST_F(SlopedForward, RaisesTheSubscribersThePairWasCopiedWith) {
    Floor(0);
    Raycheck embedded = Pair();
    EventLog log;
    log.Listen(embedded);
    MorePhysx::GetSlopedForward(embedded, runner);
    EXPECT_EQ(log.hits1.size(), 1u);
    EXPECT_EQ(log.hits2.size(), 1u);
    EXPECT_EQ(log.Total(), 2);
}

}  // namespace
