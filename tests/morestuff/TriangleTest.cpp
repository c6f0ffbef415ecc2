// TriangleTest - corners read from live objects, readiness, the mapping of the two draws to a point, the
// order of the draws, and points that stay inside and spread evenly (their mean is the centroid).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morestuff/MoreMaths.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace {

using Triangle = Orvane::MoreStuff::MoreMaths::Triangle;

// Three corner objects in a world, at uneven heights so that a forced y or z shows.
struct Corners {
    // Declared ahead of a, b and c because members are initialised in declaration order and Make
    // already uses the world to build them.
    World world;
    SceneObject& a = Make("A", {0, 1, 0});
    SceneObject& b = Make("B", {4, -2, 0});
    SceneObject& c = Make("C", {0, 3, 6});

    SceneObject& Make(const char* name, Vec3 at) {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition(at);
        return o;
    }
    // Passes handles rather than positions, so a triangle built here follows corners that are
    // moved, parented or destroyed afterwards.
    Triangle Tri() const { return Triangle({a.Handle(), b.Handle(), c.Handle()}); }
};

// The barycentric weights of p against the corners in the x-z plane.
Vec3 WeightsXZ(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Twice the signed area of the triangle in the x-z plane; corners in one line there would make
    // it zero and the divisions below meaningless. For the corners above it is (0 - 6) * (0 - 0) +
    // (0 - 4) * (0 - 6) = 24.
    const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    const float wa = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / det;
    const float wb = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / det;
    // The third weight follows from the sum being 1, so a point lies outside the triangle exactly
    // when at least one of the three is negative.
    return {wa, wb, 1 - wa - wb};
}

TEST(Triangle, CornersAreTheObjectsWorldPositionsReadAtEachCall) {
    Corners k;
    const Triangle t = k.Tri();
    EXPECT_EQ(t.A(), Vec3(0, 1, 0));
    EXPECT_EQ(t.B(), Vec3(4, -2, 0));
    EXPECT_EQ(t.C(), Vec3(0, 3, 6));
    SceneObject& parent = k.world.CreateObject("Parent");
    parent.SetPosition({10, 0, 0});
    // With false, B keeps (4, -2, 0) as its offset from the parent at (10, 0, 0), which puts it at
    // x = 14. The triangle was built before the move, so a cached position would fail here.
    k.b.SetParent(&parent, false);
    EXPECT_EQ(t.B(), Vec3(14, -2, 0)) << "moved with its new parent";
}

TEST(Triangle, IsReadyOnlyWithExactlyThreeLiveCorners) {
    Corners k;
    SceneObject& extra = k.world.CreateObject("Extra");
    SceneObject& doomed = k.world.CreateObject("Doomed");
    const ObjectRef a = k.a.Handle(), b = k.b.Handle(), c = k.c.Handle();
    // Taken while the object is alive, so after Destroy it is a handle that once named an object,
    // unlike the empty ObjectRef() in the last case.
    const ObjectRef gone = doomed.Handle();
    k.world.Destroy(doomed);
    struct Case {
        const char* what;
        std::vector<ObjectRef> points;
        bool ready;
    };
    const Case cases[] = {
        {"three live corners", {a, b, c}, true},
        {"two points", {a, b}, false},
        {"no points", {}, false},
        {"four points", {a, b, c, extra.Handle()}, false},
        {"a destroyed corner", {a, gone, c}, false},
        {"a corner never set", {a, b, ObjectRef()}, false},
    };
    for (const Case& c2 : cases) EXPECT_EQ(Triangle(c2.points).Ready(), c2.ready) << c2.what;
    EXPECT_FALSE(Triangle().Ready()) << "a fresh record";
}

TEST(Triangle, DrawsMapToTheCornersAtTheirLimits) {
    Corners k;
    const Triangle t = k.Tri();
    struct Case {
        float r1, r2;
        Vec3 want;
    };
    // With s = sqrt(r1), the weights are 1 - s, s * (1 - r2) and s * r2. At r1 = 0 all the weight
    // is on A whatever r2 is; at r1 = 1 A has none and r2 picks between B and C.
    for (const Case& c : {Case{0, 0, t.A()}, {0, 1, t.A()}, {1, 0, t.B()}, {1, 1, t.C()}})
        EXPECT_EQ(t.PointFromDraws(c.r1, c.r2), c.want) << "r1 " << c.r1 << ", r2 " << c.r2;
    // s = sqrt(0.25) = 0.5: weights (0.5, 0.25, 0.25).
    const Vec3 mid = t.PointFromDraws(0.25f, 0.5f);
    // x = 0.25 * 4 = 1, y = 0.5 * 1 + 0.25 * -2 + 0.25 * 3 = 0.75, and z = 0.25 * 6 = 1.5.
    EXPECT_FLOAT_EQ(mid.x, 1);
    EXPECT_FLOAT_EQ(mid.y, 0.75f);
    EXPECT_FLOAT_EQ(mid.z, 1.5f);
}

TEST(Triangle, DrawsR1ThenR2AndForcesTheGivenHeightOrDepth) {
    Corners k;
    const Triangle t = k.Tri();
    Random random(77);
    for (int i = 0; i < 50; ++i) {
        // A copy taken before the call yields the same numbers the call is about to draw.
        Random replay = random;
        const Vec3 xz = t.GetRandomXZPointWithY(5, random);
        // Separate statements fix which number is r1; as two arguments of one call their order
        // would be unspecified.
        const float r1 = replay.Range(0.0f, 1.0f);
        const float r2 = replay.Range(0.0f, 1.0f);
        const Vec3 p = t.PointFromDraws(r1, r2);
        EXPECT_EQ(xz, Vec3(p.x, 5, p.z));

        const Vec3 xy = t.GetRandomXYPointWithZ(-2, random);
        const float q1 = replay.Range(0.0f, 1.0f);
        const float q2 = replay.Range(0.0f, 1.0f);
        const Vec3 q = t.PointFromDraws(q1, q2);
        EXPECT_EQ(xy, Vec3(q.x, q.y, -2));
        // Equal next values mean both generators have advanced equally far; an extra or missing
        // draw would put them out of step.
        EXPECT_EQ(random.NextU64(), replay.NextU64()) << "exactly two draws per point";
    }
}

TEST(Triangle, PointsStayInsideAndAverageToTheCentroid) {
    Corners k;
    const Triangle t = k.Tri();
    const Vec3 a = t.A(), b = t.B(), c = t.C();
    Random random(2024);
    constexpr int kDraws = 20000;
    Vec3 sum;
    int nearA = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 p = t.GetRandomXZPointWithY(5, random);
        ASSERT_EQ(p.y, 5);
        const Vec3 w = WeightsXZ(p, a, b, c);
        // The small negative allowance absorbs float rounding for points on or very near an edge.
        ASSERT_GE(w.x, -1e-5f);
        ASSERT_GE(w.y, -1e-5f);
        ASSERT_GE(w.z, -1e-5f);
        sum += p;
        if (w.x > 0.5f) ++nearA;  // the corner quarter at A holds a quarter of the area
    }
    const Vec3 mean = sum / kDraws;
    const Vec3 centroid = (a + b + c) / 3;
    // The height is forced to 5, so the mean is compared with the centroid in x and z alone: 4 / 3
    // and 2.
    EXPECT_NEAR(mean.x, centroid.x, 0.05f);
    EXPECT_NEAR(mean.z, centroid.z, 0.05f);
    // A's weight is 1 - sqrt(r1), above 0.5 when r1 < 0.25. Using r1 without the root would put
    // half the points there. The share's standard deviation over 20000 draws is about 0.003, well
    // within 0.02.
    EXPECT_NEAR(static_cast<double>(nearA) / kDraws, 0.25, 0.02) << "points do not crowd towards A";
}

TEST(Triangle, DrawsFromTheCornersWorldGenerator) {
    Corners k;
    k.world.GetRandom().Seed(9);
    // Copied after seeding and before any draw, so it stands at the same point as the world's own
    // generator.
    Random replay = k.world.GetRandom();
    const Triangle t = k.Tri();
    // The two calls use different generators, so the order in which the arguments are evaluated
    // does not matter.
    EXPECT_EQ(t.GetRandomXZPointWithY(1), t.GetRandomXZPointWithY(1, replay));
    EXPECT_EQ(t.GetRandomXYPointWithZ(1), t.GetRandomXYPointWithZ(1, replay));
    EXPECT_EQ(k.world.GetRandom().NextU64(), replay.NextU64());
}

TEST(Triangle, ANotReadyTriangleGivesTheNeutralPointAndDrawsNothing) {
    Corners k;
    const Triangle twoPoints({k.a.Handle(), k.b.Handle()});
    Random random(5);
    const Random before = random;
    EXPECT_EQ(twoPoints.GetRandomXZPointWithY(5, random), Vec3(0, 5, 0));
    EXPECT_EQ(twoPoints.GetRandomXYPointWithZ(5, random), Vec3(0, 0, 5));
    EXPECT_EQ(twoPoints.GetRandomXZPointWithY(5), Vec3(0, 5, 0));
    // A triangle without corners has no object through which to reach a world, yet must still
    // return the forced depth.
    EXPECT_EQ(Triangle().GetRandomXYPointWithZ(3), Vec3(0, 0, 3));
    // A second copy is needed because NextU64 advances the generator and the first one is const.
    Random untouched = before;
    EXPECT_EQ(random.NextU64(), untouched.NextU64());

    const Triangle t = k.Tri();
    // Destroyed after the triangle was built and found complete, to show that readiness is judged
    // at each call.
    k.world.Destroy(k.c);
    EXPECT_FALSE(t.Ready());
    EXPECT_EQ(t.C(), Vec3()) << "a destroyed corner reads as the origin";
    EXPECT_EQ(t.GetRandomXZPointWithY(2), Vec3(0, 2, 0));
}

}  // namespace
