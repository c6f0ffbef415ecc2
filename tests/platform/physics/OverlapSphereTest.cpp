// OverlapSphere: which objects a sphere overlaps, each once.
#include <limits>

#include "PhysicsFixture.h"

namespace {

using namespace physics_test;

// Asks the sphere query about hand-placed colliders, checking where overlap begins, how results
// are listed and which radii are refused. The first test puts four shapes in one scene, spaced so
// that each probe can reach at most one of them. The others check a list of several objects and
// the log line left by a bad radius.
class OverlapSphere : public QuietWorld {};

TEST_F(OverlapSphere, OverlapsButNotTouchesEachShape) {
    SceneObject& box = Place(world, {0, 0, 0}, Quat::AngleAxis(45, Vec3::Up()));  // corner at x = -sqrt(1/2)
    box.AddComponent<BoxCollider>();
    SceneObject& ball = Place(world, {10, 0, 0});
    ball.AddComponent<SphereCollider>();
    SceneObject& capsule = Place(world, {20, 0, 0});
    capsule.AddComponent<CapsuleCollider>();  // top at y = 1
    SceneObject& straight = Place(world, {0, 0, 4});
    straight.AddComponent<BoxCollider>();  // faces at z = 3.5 and 4.5
    struct Case {
        const char* name;
        Vec3 center;
        float radius;
        // An unset reference means nothing should be found. Overlap is strict: a probe at z = 4.75
        // with radius 0.25 ends exactly on the face at 4.5 and finds nothing, while one at 4.74
        // reaches 0.01 inside.
        ObjectRef expected;
    } cases[] = {
        {"box corner, overlapping", {-kHalfRoot2 - 0.29f, 0, 0}, 0.3f, box.Handle()},
        {"box corner, clear", {-kHalfRoot2 - 0.31f, 0, 0}, 0.3f, {}},
        // 0.1 out beyond the edge and 0.1 above the box: 0.14 from the top corner.
        {"box edge diagonal", {-kHalfRoot2 - 0.1f, 0.6f, 0}, 0.15f, box.Handle()},
        {"inside the box", {0, 0, 0}, 0.01f, box.Handle()},
        {"box face", {0.2f, 0.1f, 4.74f}, 0.25f, straight.Handle()},
        {"box face, touching", {0.2f, 0.1f, 4.75f}, 0.25f, {}},
        {"ball", {10, 0.9f, 0}, 0.5f, ball.Handle()},
        {"ball, touching", {10, 1, 0}, 0.5f, {}},
        {"capsule end", {20, 1.2f, 0}, 0.25f, capsule.Handle()},
        {"capsule end, clear", {20, 1.3f, 0}, 0.25f, {}},
        {"capsule side", {20.7f, 0.5f, 0}, 0.25f, capsule.Handle()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto found = physics().OverlapSphere(c.center, c.radius, LayerSet::All());
        if (!c.expected.IsSet()) {
            EXPECT_TRUE(found.empty());
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0], c.expected);
        }
    }
}

TEST_F(OverlapSphere, ListsEachObjectOnceInCreationOrder) {
    SceneObject& a = Place(world, {1, 0, 0});
    a.AddComponent<SphereCollider>();
    // Both of this object's colliders start at x = 0.5, inside the query's radius of 1, so listing
    // per collider would give three entries instead of two.
    a.AddComponent<BoxCollider>();
    SceneObject& b = Place(world, {-1, 0, 0});
    b.AddComponent<CapsuleCollider>();
    Place(world, {9, 0, 0}).AddComponent<SphereCollider>();
    auto found = physics().OverlapSphere({}, 1, LayerSet::All());
    ASSERT_EQ(found.size(), 2u);
    // Both objects lie 0.5 from the query's centre, so distance cannot decide the order.
    EXPECT_EQ(found[0], a.Handle());
    EXPECT_EQ(found[1], b.Handle());
}

TEST_F(OverlapSphere, RadiusMustBeAboveZero) {
    // A ball at the query's centre would be found with any valid radius, so an empty result comes
    // from the refusal.
    Place(world).AddComponent<SphereCollider>();
    // NaN compares false with everything, so a check written as radius <= 0 would let it through.
    for (float radius : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(radius);
        world.Log().Clear();
        EXPECT_TRUE(physics().OverlapSphere({}, radius, LayerSet::All()).empty());
        ASSERT_EQ(world.Log().Lines().size(), 1u);
        // Searching backwards from position 0 can match only at the start, making this a prefix
        // test.
        EXPECT_EQ(world.Log().Lines()[0].rfind("PHYSICS: ", 0), 0u);
    }
}

}  // namespace
