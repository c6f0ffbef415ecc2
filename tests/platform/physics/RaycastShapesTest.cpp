// Ray casts against single spheres, boxes and capsules, each answer worked out by hand.
#include <limits>
#include <vector>

#include "PhysicsFixture.h"

namespace {

using namespace physics_test;

void RunCases(const std::vector<QueryCase>& cases) {
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.Log().SetEcho(false);
        c.build(w);
        RayHit hit;
        bool result = w.Service<Physics>().Raycast(c.ray, kInf, LayerSet::All(), hit);
        ExpectResult(result, hit, c.ray, c.expected);
        if (c.expected.hit) {
            EXPECT_TRUE(hit.object.IsAlive());
        }
    }
}

TEST(RaycastSphere, HitsMissesAndEdges) {
    RunCases({
        {"head on", UnitSphere, Ray({-5, 0, 0}, kX), {true, 4.5f, {-0.5f, 0, 0}, {-1, 0, 0}}},
        // 0.3 off the axis: x = -sqrt(0.25 - 0.09) = -0.4.
        {"off centre", UnitSphere, Ray({-5, 0.3f, 0}, kX), {true, 4.6f, {-0.4f, 0.3f, 0}, {-0.8f, 0.6f, 0}}},
        {"tangent touches", UnitSphere, Ray({-5, 0.5f, 0}, kX), {true, 5, {0, 0.5f, 0}, {0, 1, 0}}},
        {"just past the tangent", UnitSphere, Ray({-5, 0.5001f, 0}, kX), kMiss},
        {"behind the ray", UnitSphere, Ray({5, 0, 0}, kX), kMiss},
        {"starting inside", UnitSphere, Ray({0.1f, 0.1f, 0}, kX), kMiss},
        {"starting on the surface, heading in",
         UnitSphere,
         Ray({-0.5f, 0, 0}, kX),
         {true, 0, {-0.5f, 0, 0}, {-1, 0, 0}}},
        {"starting on the surface, heading out", UnitSphere, Ray({-0.5f, 0, 0}, -kX), kMiss},
        // Parent scale (1, 2, 1) times own scale (1.5, 1, 1): lossy (1.5, 2, 1), radius 0.5 * 2 = 1;
        // the local centre (0, 1, 0) lands at (0, 2, 0).
        {"scaled under a parent",
         [](World& w) {
             SceneObject& parent = Place(w, {}, {}, {1, 2, 1});
             SceneObject& child = w.CreateObject("ball", &parent);
             child.SetLocalScale({1.5f, 1, 1});
             child.AddComponent<SphereCollider>().SetCenter({0, 1, 0});
         },
         Ray({-5, 2, 0}, kX),
         {true, 4, {-1, 2, 0}, {-1, 0, 0}}},
        {"negative scale counts by size",
         [](World& w) {
             Place(w, {}, {}, {-3, 1, 1}).AddComponent<SphereCollider>();
         },
         Ray({0, 5, 0}, -kY),
         {true, 3.5f, {0, 1.5f, 0}, {0, 1, 0}}},
    });
}

TEST(RaycastBox, AxisAlignedFacesAndEdges) {
    RunCases({
        {"face", UnitBox, Ray({-5, 0.2f, 0.1f}, kX), {true, 4.5f, {-0.5f, 0.2f, 0.1f}, {-1, 0, 0}}},
        {"running along the top face", UnitBox, Ray({-5, 0.5f, 0}, kX), {true, 4.5f, {-0.5f, 0.5f, 0}, {-1, 0, 0}}},
        {"just above the top face", UnitBox, Ray({-5, 0.5001f, 0}, kX), kMiss},
        {"starting inside", UnitBox, Ray({0.4f, 0, 0}, -kX), kMiss},
        {"starting on a face, heading in", UnitBox, Ray({0.5f, 0, 0}, -kX), {true, 0, {0.5f, 0, 0}, {1, 0, 0}}},
        {"starting on a face, heading out", UnitBox, Ray({0.5f, 0, 0}, kX), kMiss},
        // Centre (0, 1, 0) and size (2, 1, 4) on an object at (10, 0, 0): the top face is at y = 1.5.
        {"centre and size",
         [](World& w) {
             auto& b = Place(w, {10, 0, 0}).AddComponent<BoxCollider>();
             b.SetCenter({0, 1, 0});
             b.SetSize({2, 1, 4});
         },
         Ray({10.9f, 5, 1.9f}, -kY),
         {true, 3.5f, {10.9f, 1.5f, 1.9f}, {0, 1, 0}}},
        {"outside the sized box",
         [](World& w) {
             Place(w, {10, 0, 0}).AddComponent<BoxCollider>().SetSize({2, 1, 4});
         },
         Ray({11.1f, 5, 0}, -kY), kMiss},
    });
}

// Turned 45 degrees about y, the box's axes are u = (s, 0, -s) and w = (s, 0, s), s = sqrt(1/2). A
// point (x, y, z) has coordinates (x - z) s along u and (x + z) s along w.
TEST(RaycastBox, RotatedAndScaled) {
    auto turnedBox = [](Vec3 scale) {
        return [scale](World& w) { Place(w, {}, Quat::AngleAxis(45, Vec3::Up()), scale).AddComponent<BoxCollider>(); };
    };
    RunCases({
        // Scale (2, 1, 1): half-extent 1 along u, 0.5 along w. On the x axis both coordinates are x s,
        // so the ray enters where x s = -0.5, through the -w face: x = -sqrt(1/2).
        {"along x",
         turnedBox({2, 1, 1}),
         Ray({-5, 0, 0}, kX),
         {true, 5 - kHalfRoot2, {-kHalfRoot2, 0, 0}, {-kHalfRoot2, 0, -kHalfRoot2}}},
        // Along z at x = 1: |1 - z| s <= 1 gives z in [1 - sqrt2, 1 + sqrt2]; |1 + z| s <= 0.5 gives
        // z in [-1 - s, -1 + s]. Entry at z = 1 - sqrt2 through the +u face, which the x scale put there.
        {"along z, through the stretched face",
         turnedBox({2, 1, 1}),
         Ray({1, 0, -5}, kZ),
         {true, 5 + 1 - 2 * kHalfRoot2, {1, 0, 1 - 2 * kHalfRoot2}, {kHalfRoot2, 0, -kHalfRoot2}}},
        // Without the scale the two ranges do not meet.
        {"same ray, unscaled box", turnedBox({1, 1, 1}), Ray({1, 0, -5}, kZ), kMiss},
        // Scale 3 in y puts the top face at 1.5 whatever the turn.
        {"scaled in y, from above",
         turnedBox({2, 3, 1}),
         Ray({0.3f, 5, 0.1f}, -kY),
         {true, 3.5f, {0.3f, 1.5f, 0.1f}, {0, 1, 0}}},
    });
}

// A box turned 45 degrees under a parent scaled (2, 1, 1) is sheared: its xz section is the turned
// square's diamond, vertices (+-sqrt2/2, 0) and (0, +-sqrt2/2), stretched to (+-sqrt2, 0), (0, +-sqrt2/2).
// The edge from (0, -sqrt2/2) to (sqrt2, 0) is z = -sqrt2/2 + x/2, outward normal (1, -2)/sqrt5.
TEST(RaycastBox, ShearedByAScaledParent) {
    auto sheared = [](World& w) {
        SceneObject& parent = Place(w, {}, {}, {2, 1, 1});
        SceneObject& child = w.CreateObject("box", &parent);
        child.SetLocalRotation(Quat::AngleAxis(45, Vec3::Up()));
        child.AddComponent<BoxCollider>();
    };
    const float z = -kHalfRoot2 + 0.25f;
    const float n1 = 1 / std::sqrt(5.0f), n2 = 2 / std::sqrt(5.0f);
    RunCases({
        {"slanted face", sheared, Ray({0.5f, 0, -5}, kZ), {true, 5 + z, {0.5f, 0, z}, {n1, 0, -n2}}},
        // At z = 0.1 the ray meets the upper-left edge z = sqrt2/2 + x/2 at x = 2 (0.1 - sqrt2/2).
        {"slanted face, far side",
         sheared,
         Ray({-5, 0.2f, 0.1f}, kX),
         {true, 5 + 2 * (0.1f - kHalfRoot2), {2 * (0.1f - kHalfRoot2), 0.2f, 0.1f}, {-n1, 0, n2}}},
    });
}

TEST(RaycastCapsule, SidesAndEndCaps) {
    // The default capsule runs along y: radius 0.5, segment from y = -0.5 to 0.5.
    RunCases({
        {"side", DefaultCapsule, Ray({-5, 0.2f, 0}, kX), {true, 4.5f, {-0.5f, 0.2f, 0}, {-1, 0, 0}}},
        {"top cap, on the axis", DefaultCapsule, Ray({0, 5, 0}, -kY), {true, 4, {0, 1, 0}, {0, 1, 0}}},
        {"bottom cap, along the axis from below",
         DefaultCapsule,
         Ray({0, -5, 0}, kY),
         {true, 4, {0, -1, 0}, {0, -1, 0}}},
        // Cap sphere at (0, 0.5, 0): x = 0.3 meets it at y = 0.5 + 0.4.
        {"top cap, off the axis",
         DefaultCapsule,
         Ray({0.3f, 5, 0}, -kY),
         {true, 4.1f, {0.3f, 0.9f, 0}, {0.6f, 0.8f, 0}}},
        // Sideways at y = 0.8, above the straight part: x = -sqrt(0.25 - 0.09) on the cap sphere.
        {"cap from the side", DefaultCapsule, Ray({-5, 0.8f, 0}, kX), {true, 4.6f, {-0.4f, 0.8f, 0}, {-0.8f, 0.6f, 0}}},
        {"over the top", DefaultCapsule, Ray({-5, 1.0001f, 0}, kX), kMiss},
        {"tangent to the side", DefaultCapsule, Ray({-5, 0, 0.5f}, kX), {true, 5, {0, 0, 0.5f}, {0, 0, 1}}},
        {"starting inside a cap", DefaultCapsule, Ray({0, 0.9f, 0}, kY), kMiss},
        {"parallel to the axis, outside", DefaultCapsule, Ray({0.6f, -5, 0}, kY), kMiss},
        // Direction X, scale (2, 1, 3): radius 0.5 * max(1, 3) = 1.5, height 2 * 2 = 4, so the segment
        // runs x in [-0.5, 0.5] and the ends are at x = +-2.
        {"x capsule scaled, end",
         [](World& w) {
             Place(w, {}, {}, {2, 1, 3}).AddComponent<CapsuleCollider>().SetDirection(CapsuleDirection::X);
         },
         Ray({5, 0, 0}, -kX),
         {true, 3, {2, 0, 0}, {1, 0, 0}}},
        {"x capsule scaled, side",
         [](World& w) {
             Place(w, {}, {}, {2, 1, 3}).AddComponent<CapsuleCollider>().SetDirection(CapsuleDirection::X);
         },
         Ray({0.5f, 5, 0}, -kY),
         {true, 3.5f, {0.5f, 1.5f, 0}, {0, 1, 0}}},
        // Turned 90 degrees about z, a y capsule lies along x.
        {"turned capsule",
         [](World& w) { Place(w, {}, Quat::AngleAxis(90, Vec3::Forward())).AddComponent<CapsuleCollider>(); },
         Ray({5, 0, 0}, -kX),
         {true, 4, {1, 0, 0}, {1, 0, 0}}},
        // Height 1 below twice the radius 1: a ball of radius 1.
        {"short capsule is a ball",
         [](World& w) {
             auto& c = Place(w).AddComponent<CapsuleCollider>();
             c.SetRadius(1);
             c.SetHeight(1);
         },
         Ray({0, 5, 0}, -kY),
         {true, 4, {0, 1, 0}, {0, 1, 0}}},
    });
}

TEST(RaycastShapes, WithoutVolumeNeverHit) {
    RunCases({
        {"flat box",
         [](World& w) {
             Place(w).AddComponent<BoxCollider>().SetSize({1, 0, 1});
         },
         Ray({0, 5, 0}, -kY), kMiss},
        {"box scaled flat",
         [](World& w) {
             Place(w, {}, {}, {1, 1, 0}).AddComponent<BoxCollider>();
         },
         Ray({0, 0, -5}, kZ), kMiss},
        {"ball of radius 0", [](World& w) { Place(w).AddComponent<SphereCollider>().SetRadius(0); },
         Ray({-5, 0, 0}, kX), kMiss},
        {"capsule of radius 0", [](World& w) { Place(w).AddComponent<CapsuleCollider>().SetRadius(0); },
         Ray({-5, 0, 0}, kX), kMiss},
    });
}

}  // namespace
