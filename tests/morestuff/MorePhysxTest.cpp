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

TEST_F(SlopedForward, ASecondProbeWithoutLayersCastsProbeOneOnlyWhenSomethingHearsIt) {
    Floor(0);
    // Probe 2 can hit nothing, so the answer is the forward axis either way; what probe 1 (and probe 2's
    // miss after it) tells its listeners and the debug view must not change with that.
    struct Case {
        const char* what;
        float length1;
        void (*set)(Raycheck&, EventLog&);
        bool onlyForward;
        std::size_t hits1;
        int misses1, misses2;
        std::size_t lines;
    } cases[] = {
        {"nothing listens", 10, [](Raycheck&, EventLog&) {}, true, 0, 0, 0, 0},
        {"probe 1's hit is heard", 10, [](Raycheck& c, EventLog& l) { c.OnRay1Hit.Subscribe(&l, [&l](RayHit h) { l.hits1.push_back(h); }); }, false, 1, 0, 0, 0},
        {"probe 1's miss is heard", 1, [](Raycheck& c, EventLog& l) { c.OnRay1Miss.Subscribe(&l, [&l] { ++l.misses1; }); }, false, 0, 1, 0, 0},
        {"probe 2's miss is heard", 10, [](Raycheck& c, EventLog& l) { c.OnRay2Miss.Subscribe(&l, [&l] { ++l.misses2; }); }, false, 0, 0, 1, 0},
        {"probe 2's hit cannot come", 10, [](Raycheck& c, EventLog& l) { c.OnRay2Hit.Subscribe(&l, [&l](RayHit h) { l.hits2.push_back(h); }); }, true, 0, 0, 0, 0},
        {"probe 1 is drawn", 10, [](Raycheck& c, EventLog&) { c.ray1data.debugRay = true; }, false, 0, 0, 0, 1},
        {"probe 2 is drawn", 10, [](Raycheck& c, EventLog&) { c.ray2data.debugRay = true; }, false, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t linesBefore = Lines().size();
        Raycheck check = Pair(c.length1);
        check.ray2data.layerMask = LayerSet{};
        check.ray1data.debugRayLifetime = check.ray2data.debugRayLifetime = 1;
        EventLog log;
        c.set(check, log);
        EXPECT_EQ(MorePhysx::OnlyForward(check), c.onlyForward);
        ExpectNear(MorePhysx::GetSlopedForward(check, runner), runner.Forward());
        EXPECT_EQ(log.hits1.size(), c.hits1);
        EXPECT_EQ(log.misses1, c.misses1);
        EXPECT_EQ(log.hits2.size(), 0u);
        EXPECT_EQ(log.misses2, c.misses2);
        EXPECT_EQ(Lines().size() - linesBefore, c.lines);
    }
    // With layers probe 2 may hit: the pair is always cast.
    EXPECT_FALSE(MorePhysx::OnlyForward(Pair()));
}

}  // namespace
