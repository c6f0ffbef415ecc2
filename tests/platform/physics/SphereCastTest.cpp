// Sphere sweeps against spheres, capsules and boxes (faces, edges, corners), worked out by hand.
#include <limits>
#include <vector>

#include "PhysicsFixture.h"

namespace {

using namespace physics_test;

struct SweepCase {
    QueryCase query;
    float radius;
};

void RunCases(const std::vector<SweepCase>& cases) {
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.query.name);
        World w;
        w.Log().SetEcho(false);
        c.query.build(w);
        RayHit hit;
        bool result = w.Service<Physics>().SphereCast(c.query.ray, c.radius, kInf, LayerSet::All(), hit);
        ExpectResult(result, hit, c.query.ray, c.query.expected);
    }
}

TEST(SphereCastRound, SpheresAndCapsules) {
    RunCases({
        // Radii 0.5 + 0.5: the centre stops at x = -sqrt(1 - 0.36) = -0.8; contact halfway to the ball.
        {{"ball, off centre", UnitSphere, Ray({-5, 0.6f, 0}, kX), {true, 4.2f, {-0.4f, 0.3f, 0}, {-0.8f, 0.6f, 0}}},
         0.5f},
        {{"ball, grazing", UnitSphere, Ray({-5, 1, 0}, kX), {true, 5, {0, 0.5f, 0}, {0, 1, 0}}}, 0.5f},
        {{"ball, just clear", UnitSphere, Ray({-5, 1.001f, 0}, kX), kMiss}, 0.5f},
        {{"capsule side", DefaultCapsule, Ray({-5, 0.2f, 0}, kX), {true, 4, {-0.5f, 0.2f, 0}, {-1, 0, 0}}}, 0.5f},
        {{"capsule end", DefaultCapsule, Ray({0, 5, 0}, -kY), {true, 3.5f, {0, 1, 0}, {0, 1, 0}}}, 0.5f},
        // Cap sphere (0, 0.5, 0) grown to 0.75: at x = 0.45 the centre stops at y = 0.5 + 0.6.
        {{"capsule end, off the axis",
          DefaultCapsule,
          Ray({0.45f, 5, 0}, -kY),
          {true, 3.9f, {0.3f, 0.9f, 0}, {0.6f, 0.8f, 0}}},
         0.25f},
    });
}

// The unit box is [-0.5, 0.5] on every axis. A sweep meets the box grown by its radius: the faces moved
// out, and rounded edges and corners.
TEST(SphereCastBox, FacesEdgesAndCorners) {
    RunCases({
        {{"face", UnitBox, Ray({-5, 0.2f, 0.1f}, kX), {true, 4, {-0.5f, 0.2f, 0.1f}, {-1, 0, 0}}}, 0.5f},
        // Above the top face by 0.4, the sphere meets the edge at (-0.5, 0.5): x + 0.5 = -0.3.
        {{"edge", UnitBox, Ray({-5, 0.9f, 0}, kX), {true, 4.2f, {-0.5f, 0.5f, 0}, {-0.6f, 0.8f, 0}}}, 0.5f},
        // Along the diagonal straight at the edge: the centre stops 0.5 short of it, 2.5 sqrt2 away.
        {{"edge, head on",
          UnitBox,
          Ray({-3, 3, 0}, {1, -1, 0}),
          {true, 5 * kHalfRoot2 - 0.5f, {-0.5f, 0.5f, 0}, {-kHalfRoot2, kHalfRoot2, 0}}},
         0.5f},
        // 0.4 above and 0.4 beside the corner (-0.5, 0.5, 0.5) with radius 0.6: 0.2 short of it in x.
        {{"corner",
          UnitBox,
          Ray({-5, 0.9f, 0.9f}, kX),
          {true, 4.3f, {-0.5f, 0.5f, 0.5f}, {-1.0f / 3, 2.0f / 3, 2.0f / 3}}},
         0.6f},
        {{"over the rounded edge", UnitBox, Ray({-5, 1.0001f, 0}, kX), kMiss}, 0.5f},
        {{"past the rounded corner", UnitBox, Ray({-5, 0.93f, 0.93f}, kX), kMiss}, 0.6f},
    });
}

TEST(SphereCastBox, RotatedScaledAndSheared) {
    RunCases({
        // Turned 45 degrees about y: the vertical edge at (-sqrt(1/2), y, 0) points straight at the sweep.
        {{"turned box, edge",
          [](World& w) { Place(w, {}, Quat::AngleAxis(45, Vec3::Up())).AddComponent<BoxCollider>(); },
          Ray({-5, 0.1f, 0}, kX),
          {true, 5 - kHalfRoot2 - 0.5f, {-kHalfRoot2, 0.1f, 0}, {-1, 0, 0}}},
         0.5f},
        // Turned and scaled (2, 1, 1): the +u face (normal (s, 0, -s)) is where (x - z) s = 1; the centre
        // stops 0.25 outside it, at (1 - z) s = 1.25.
        {{"turned and scaled box, face",
          [](World& w) {
              Place(w, {}, Quat::AngleAxis(45, Vec3::Up()), {2, 1, 1}).AddComponent<BoxCollider>();
          },
          Ray({1, 0, -5}, kZ),
          {true,
           5 + 1 - 1.25f * 2 * kHalfRoot2,
           {1 - 0.25f * kHalfRoot2, 0, 1 - 1.25f * 2 * kHalfRoot2 + 0.25f * kHalfRoot2},
           {kHalfRoot2, 0, -kHalfRoot2}}},
         0.25f},
        // Sheared under a parent scaled (2, 1, 1) (see RaycastBox.ShearedByAScaledParent): the slanted face
        // has normal n = (1, -2)/sqrt5 and n . p = sqrt2/sqrt5 on it; the centre (0.5, z) stops where
        // n . p is 0.25 more.
        {{"sheared box, face",
          [](World& w) {
              SceneObject& parent = Place(w, {}, {}, {2, 1, 1});
              SceneObject& child = w.CreateObject("box", &parent);
              child.SetLocalRotation(Quat::AngleAxis(45, Vec3::Up()));
              child.AddComponent<BoxCollider>();
          },
          Ray({0.5f, 0, -5}, kZ),
          {true, 4.263381f, {0.388197f, 0, -0.513010f}, {0.447214f, 0, -0.894427f}}},
         0.25f},
    });
}

class SphereCastStart : public QuietWorld {};

TEST_F(SphereCastStart, OverlappedAtTheStartIsNotReported) {
    SceneObject& box = Place(world);
    box.AddComponent<BoxCollider>();
    SceneObject& ball = Place(world, {5, 0, 0});
    ball.AddComponent<SphereCollider>();
    RayHit hit;
    // 0.4 from the box's face with radius 0.5: overlapping, whichever way it moves.
    EXPECT_FALSE(physics().SphereCast(Ray({-0.9f, 0, 0}, -kX), 0.5f, kInf, LayerSet::All(), hit));
    EXPECT_FALSE(physics().SphereCast(Ray({0.9f, 0, 0}, -kZ), 0.5f, kInf, LayerSet::All(), hit));
    // Overlapping the rounded edge at (-0.5, 0.5) (0.42 from it) and moving down to the right: the far
    // rounded edge at (0.5, 0.5) lies on the way but is inside the grown box, so it is no entry.
    physics().SphereCast(Ray({-0.8f, 0.8f, 0}, {1, -0.2f, 0}), 0.5f, kInf, LayerSet::All(), hit);
    EXPECT_NE(hit.object, box.Handle());
    // Moving on through it, the ball beyond is found.
    ASSERT_TRUE(physics().SphereCast(Ray({0.9f, 0, 0}, kX), 0.5f, kInf, LayerSet::All(), hit));
    EXPECT_EQ(hit.object, ball.Handle());
    EXPECT_NEAR(hit.distance, 3.1f, kTolerance);
    // Near an edge but outside its rounding (0.3 and 0.3 out: 0.42 > 0.4), the box is still ahead: the
    // centre meets the rounded edge where (x + 0.5)^2 = 0.16 - 0.09.
    ASSERT_TRUE(physics().SphereCast(Ray({-0.8f, 0.8f, 0}, kX), 0.4f, kInf, LayerSet::All(), hit));
    EXPECT_EQ(hit.object, box.Handle());
    EXPECT_NEAR(hit.distance, 0.3f - std::sqrt(0.07f), kTolerance);
}

TEST_F(SphereCastStart, RadiusMustBeAboveZero) {
    Place(world).AddComponent<SphereCollider>();
    const float bad[] = {0, -0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float radius : bad) {
        SCOPED_TRACE(radius);
        world.Log().Clear();
        RayHit hit;
        EXPECT_FALSE(physics().SphereCast(Ray({-5, 0, 0}, kX), radius, kInf, LayerSet::All(), hit));
        EXPECT_FALSE(hit.Hit());
        ASSERT_EQ(world.Log().Lines().size(), 1u);
        EXPECT_EQ(world.Log().Lines()[0].rfind("PHYSICS: ", 0), 0u) << world.Log().Lines()[0];
        EXPECT_TRUE(world.Log().Contains("radius"));
    }
}

}  // namespace
