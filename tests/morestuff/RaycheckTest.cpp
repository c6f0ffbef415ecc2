// RaycheckTest - casting single rays and fans against boxes placed in code: what each call returns, the
// hit list it makes, the events it raises, the debug lines it draws, and events travelling with copies.
#include <string>
#include <vector>

#include "ProbeWorld.h"

namespace {

using namespace probe_test;
using Orvane::MoreStuff::RayData;
using Orvane::MoreStuff::Raycheck;

// Casts probes, mostly straight down from this point five units up, and compares every visible
// result of a call. A test fills in a Raycheck's settings, subscribes an EventLog where events
// matter, calls Ray1Hit or Ray2Hit, then reads the return value, the hit list, the log and the
// debug lines. The log subscribes with its own address, so it has to stay in place while casts are
// made. Debug lines gather in the fixture's world, so loops that count them step the world first
// to let the old ones expire.
const Vec3 kAbove{0, 5, 0};

// Adds nothing to the fixture but a suite name. Each TEST_F gets a new instance and with it an
// empty world, so floors and lines do not carry over between tests.
class RaycheckCasts : public ProbeWorld {};

TEST_F(RaycheckCasts, ASingleRayHitsOrMissesAndRaisesOneEvent) {
    struct Case {
        const char* what;
        RayData probe;
        bool hits;
        Vec3 point;
    } cases[] = {
        {"straight down onto the floor", Probe({0, 0, 0}), true, {0, 0, 0}},
        {"offset in world axes", Probe({1, -1, 2}), true, {1, 0, 2}},
        {"too short to reach", Probe({0, 0, 0}, 4.9f), false, {}},
        {"no layer in the mask", Probe({0, 0, 0}, 10, LayerSet()), false, {}},
        {"only another layer", Probe({0, 0, 0}, 10, LayerSet::Of({3})), false, {}},
        {"off the edge of the floor", Probe({30, 0, 0}), false, {}},
    };
    // One floor serves all the rows, with its top at 0 and its edge at x = 10. A length of 4.9
    // from height 5 stops 0.1 short, and the offset (1, -1, 2) starts at (1, 4, 2) and lands on
    // (1, 0, 2).
    SceneObject& floor = Floor(0, {-10, 0, -10}, {10, 0, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Raycheck check;
        check.ray1data = c.probe;
        EventLog log;
        log.Listen(check);
        std::vector<RayHit> hits(3);  // a new list replaces whatever was passed in
        EXPECT_EQ(check.Ray1Hit(world, kAbove, kDown, hits), c.hits);
        // A single ray leaves exactly one entry even when it misses, so callers can read entry 0
        // in both cases.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].Hit(), c.hits);
        if (c.hits) {
            EXPECT_EQ(hits[0].object, floor.Handle());
            ExpectNear(hits[0].point, c.point, "point");
            ASSERT_EQ(log.hits1.size(), 1u);
            EXPECT_EQ(log.hits1[0].point, hits[0].point) << "the event gets the hit";
            EXPECT_EQ(log.misses1, 0);
        } else {
            // A missed entry has point (0, 0, 0), which is also where the first row really hits
            // the floor. Hit() is therefore what tells them apart, not the point.
            EXPECT_EQ(hits[0].point, Vec3{});
            EXPECT_EQ(hits[0].distance, 0);
            EXPECT_EQ(log.misses1, 1);
            EXPECT_TRUE(log.hits1.empty());
        }
        EXPECT_EQ(log.hits2.size() + static_cast<std::size_t>(log.misses2), 0u) << "probe 2's events stay quiet";
    }
}

TEST_F(RaycheckCasts, ProbeTwoUsesItsOwnSettingsAndEvents) {
    Floor(0);
    Raycheck check;
    check.ray2data = Probe({0, 0, 0});  // probe 1 keeps all-zero settings and never hits
    EventLog log;
    log.Listen(check);
    std::vector<RayHit> hits;
    EXPECT_TRUE(check.Ray2Hit(world, kAbove, kDown, hits));
    EXPECT_FALSE(check.Ray1Hit(world, kAbove, kDown, hits));
    EXPECT_EQ(log.hits2.size(), 1u);
    EXPECT_EQ(log.misses1, 1);
    // Together with the two checks above, a total of 2 rules out any event from the other two
    // channels.
    EXPECT_EQ(log.Total(), 2);
}

TEST_F(RaycheckCasts, FanRaysStartAtEqualStepsStrictlyInsideTheOffset) {
    struct Case {
        // Ray i of n starts at offset * (i + 1) / (n + 1), so neither the point itself nor the
        // full offset gets a ray. With offset 4 and three steps that is 1, 2 and 3. Zero steps
        // cast nothing and leave an empty list, but still raise the miss event.
        int steps;
        std::vector<float> originsX;
    } cases[] = {{0, {}}, {1, {2}}, {3, {1, 2, 3}}, {7, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps");
        world.Step(0.1f);  // the last case's lines expire
        Raycheck check;
        check.ray1data = Fan({4, 0, 0}, c.steps, 2);
        check.ray1data.debugRay = true;
        EventLog log;
        log.Listen(check);
        std::vector<RayHit> hits;
        // A direction of any length: each ray runs along it normalised, `length` units long.
        EXPECT_FALSE(check.Ray1Hit(world, kAbove, {0, -3, 0}, hits));
        EXPECT_EQ(hits.size(), static_cast<std::size_t>(c.steps));
        for (const RayHit& h : hits) EXPECT_FALSE(h.Hit());
        EXPECT_EQ(log.misses1, 1) << "one miss for the whole fan";
        ASSERT_EQ(Lines().size(), c.originsX.size());
        for (std::size_t i = 0; i < c.originsX.size(); ++i) {
            ExpectNear(Lines()[i].from, {c.originsX[i], 5, 0}, "from " + std::to_string(i));
            // The ray ends at 5 - 2 = 3. Were the direction (0, -3, 0) not normalised, length 2
            // would take it down to -1.
            ExpectNear(Lines()[i].to, {c.originsX[i], 3, 0}, "to " + std::to_string(i));
        }
    }
}

// Also fixes the layout of the list after an early stop: it keeps one entry for each ray of the
// fan, so an index still names the ray, and the entry that hit is the one the event carries.
TEST_F(RaycheckCasts, AFanStopsAtItsFirstHitCountedFromThePoint) {
    // Rays at x = 1, 2, 3, 4; the floor begins at x = 2.5, so the third ray is the first to hit.
    SceneObject& floor = Floor(0, {2.5f, 0, -10}, {20, 0, 10});
    Raycheck check;
    check.ray1data = Fan({5, 0, 0}, 4);
    check.ray1data.debugRay = true;
    EventLog log;
    log.Listen(check);
    std::vector<RayHit> hits;
    EXPECT_TRUE(check.Ray1Hit(world, kAbove, kDown, hits));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_FALSE(hits[0].Hit());
    EXPECT_FALSE(hits[1].Hit());
    EXPECT_EQ(hits[2].object, floor.Handle());
    ExpectNear(hits[2].point, {3, 0, 0}, "third ray's point");
    EXPECT_FALSE(hits[3].Hit()) << "the fourth ray is not cast";
    EXPECT_EQ(hits[3].point, Vec3{});
    EXPECT_EQ(Lines().size(), 3u) << "nor drawn";
    ASSERT_EQ(log.hits1.size(), 1u);
    EXPECT_EQ(log.hits1[0].point, hits[2].point);
    EXPECT_EQ(log.misses1, 0);
}

TEST_F(RaycheckCasts, ASingleProbeDrawsOneLinePerCallHitOrMiss) {
    Floor(0, {-1, 0, -1}, {1, 0, 1});
    Raycheck check;
    check.ray1data = Probe({0, 1, 0}, 3);
    check.ray1data.debugRay = true;
    check.ray1data.debugRayColor = Rgba(0, 1, 0, 1);
    check.ray1data.debugRayLifetime = 2;
    std::vector<RayHit> hits;
    EXPECT_FALSE(check.Ray1Hit(world, kAbove, kDown, hits)) << "starts at 6 and reaches 3";
    // Starts at 2 + 1 = 3 and reaches 3, so the ray ends exactly on the floor's top at 0, and that
    // counts as a hit.
    EXPECT_TRUE(check.Ray1Hit(world, {0, 2, 0}, kDown, hits));
    ASSERT_EQ(Lines().size(), 2u);
    ExpectNear(Lines()[0].from, {0, 6, 0}, "first from");
    ExpectNear(Lines()[0].to, {0, 3, 0}, "first to");
    ExpectNear(Lines()[1].to, {0, 0, 0}, "second to: the full length, not the hit");
    EXPECT_EQ(Lines()[1].color, Rgba(0, 1, 0, 1));
    // The expiry is in game time. The world has not been stepped since the cast, so the difference
    // is the whole lifetime.
    EXPECT_NEAR(Lines()[1].expiresAt - world.GetTime().GameTime(), 2, 1e-6);

    check.ray1data.debugRay = false;
    // The flag is read at each cast. The two earlier lines are still alive because no time has
    // passed, so an unchanged count means that nothing new was drawn.
    check.Ray1Hit(world, kAbove, kDown, hits);
    EXPECT_EQ(Lines().size(), 2u);
}

// For offset 1 on an axis of length 2, the single ray normalises the axis and starts at x = 1,
// while the middle of three fan rays starts at 1 * 2 * 2/4 = 1 and the last at 1.5.
TEST_F(RaycheckCasts, LongAxesMoveASingleRayByTheOffsetButAFanByTheAxesAsGiven) {
    struct Case {
        const char* what;
        Vec3 axisX;
        float singleX;
        std::vector<float> fanX;
    } cases[] = {
        {"unit axis: the single ray starts where the fan's offset ends", {1, 0, 0}, 1, {0.25f, 0.5f, 0.75f}},
        {"axis of length 2", {2, 0, 0}, 1, {0.5f, 1, 1.5f}},
        {"axis of length 0.5", {0.5f, 0, 0}, 1, {0.125f, 0.25f, 0.375f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Step(0.1f);
        Raycheck check;
        check.ray1data = Probe({1, 0, 0});
        check.ray1data.debugRay = true;
        check.ray2data = Fan({1, 0, 0}, 3);
        check.ray2data.debugRay = true;
        std::vector<RayHit> hits;
        check.Ray1Hit(world, kAbove, kDown, c.axisX, {0, 1, 0}, {0, 0, 1}, hits);
        check.Ray2Hit(world, kAbove, kDown, c.axisX, {0, 1, 0}, {0, 0, 1}, hits);
        ASSERT_EQ(Lines().size(), 1 + c.fanX.size());
        EXPECT_NEAR(Lines()[0].from.x, c.singleX, 1e-5f);
        for (std::size_t i = 0; i < c.fanX.size(); ++i) EXPECT_NEAR(Lines()[i + 1].from.x, c.fanX[i], 1e-5f) << i;
    }
}

TEST_F(RaycheckCasts, ACopyCarriesTheSubscribersItWasMadeWith) {
    Floor(0);
    Raycheck embedded;
    embedded.ray1data = Probe({0, 0, 0});
    EventLog first;
    first.Listen(embedded);

    Raycheck copy = embedded;
    EventLog second;
    second.Listen(copy);
    // Unsubscribe finds the entry by the address that Listen passed as owner. If both objects
    // shared one subscriber list, the cast of embedded below would reach second and not first.
    copy.OnRay1Hit.Unsubscribe(&first);

    std::vector<RayHit> hits;
    embedded.Ray1Hit(world, kAbove, kDown, hits);
    EXPECT_EQ(first.hits1.size(), 1u) << "unsubscribing on the copy leaves the original";
    EXPECT_TRUE(second.hits1.empty()) << "subscribing on the copy does not reach the original";

    // Made after the changes to the first copy, so it also shows that embedded still holds its own
    // subscriber: first now counts one hit from each of the two casts.
    Raycheck another = embedded;
    another.Ray1Hit(world, kAbove, kDown, hits);
    EXPECT_EQ(first.hits1.size(), 2u) << "casting a copy raises the original's subscribers";
}

}  // namespace
