// The rules every query shares: layers, nearest of several, maxDistance, which colliders take part,
// and bad input.
#include <limits>
#include <vector>

#include "PhysicsFixture.h"

namespace {

using namespace physics_test;
// Runs ray, sphere-sweep and overlap queries against small scenes and checks the rules they have
// in common. Most tests fire this ray, which starts at x = -10 and heads along +x, so a default
// ball or box at the origin (surface at x = -0.5) is met at distance 9.5. A sweep reports how far
// its centre travels, so its distance is shorter by the radius in these head-on cases. Several
// tests put the same question to Raycast and SphereCast, because both must apply the same filter,
// limit and tie rules.
const Ray kAlongX({-10, 0, 0}, {1, 0, 0});

class QueryRules : public QuietWorld {};

TEST_F(QueryRules, LayerSetSelectsByTheObjectsLayer) {
    SceneObject& ball = Place(world);
    ball.SetLayer(3);
    ball.AddComponent<SphereCollider>();
    struct Case {
        const char* name;
        LayerSet layers;
        bool hit;
    } cases[] = {
        {"its layer", LayerSet::Of({3}), true},     {"its layer among others", LayerSet::Of({0, 3, 31}), true},
        {"all layers", LayerSet::All(), true},      {"another layer", LayerSet::Of({2}), false},
        {"layer 0 only", LayerSet::Of({0}), false}, {"no layers", LayerSet{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayHit hit;
        EXPECT_EQ(physics().Raycast(kAlongX, kInf, c.layers, hit), c.hit);
        EXPECT_EQ(physics().SphereCast(kAlongX, 0.1f, kInf, c.layers, hit), c.hit);
        // This small sphere lies wholly inside the ball, so being contained counts as overlapping
        // and the layer alone decides between one result and none.
        EXPECT_EQ(physics().OverlapSphere({}, 0.1f, c.layers).size(), c.hit ? 1u : 0u);
    }
    // The layer is read at query time.
    ball.SetLayer(2);
    RayHit hit;
    // A layer remembered from when the collider was added would still be 3, and this ray would
    // miss.
    EXPECT_TRUE(physics().Raycast(kAlongX, kInf, LayerSet::Of({2}), hit));
}

TEST_F(QueryRules, NearestOfSeveralWins) {
    // Made far to near, so the answer cannot come from the order of creation.
    SceneObject& far = Place(world, {6, 0, 0});
    far.AddComponent<BoxCollider>();
    SceneObject& middle = Place(world, {3, 0, 0});
    middle.AddComponent<CapsuleCollider>();
    SceneObject& near = Place(world, {0, 0, 0});
    near.AddComponent<SphereCollider>();

    RayHit hit;
    // Surfaces along the ray are at x = -0.5, 2.5 and 5.5, giving distances 9.5, 12.5 and 15.5.
    ASSERT_TRUE(physics().Raycast(kAlongX, kInf, LayerSet::All(), hit));
    EXPECT_EQ(hit.object, near.Handle());
    EXPECT_NEAR(hit.distance, 9.5f, kTolerance);
    // The centre stops 0.25 short of the ball's surface, at x = -0.75, hence 9.25.
    ASSERT_TRUE(physics().SphereCast(kAlongX, 0.25f, kInf, LayerSet::All(), hit));
    EXPECT_EQ(hit.object, near.Handle());
    EXPECT_NEAR(hit.distance, 9.25f, kTolerance);

    // From beyond the ball, heading back, the capsule is nearest (surface at x = 3.5).
    Ray back({5.2f, 0, 0}, {-1, 0, 0});
    // The start at x = 5.2 lies between the capsule and the box, whose near face is at 5.5 and so
    // behind the ray. The distance is 5.2 - 3.5 = 1.7.
    ASSERT_TRUE(physics().Raycast(back, kInf, LayerSet::All(), hit));
    EXPECT_EQ(hit.object, middle.Handle());
    EXPECT_NEAR(hit.distance, 1.7f, kTolerance);
}

TEST_F(QueryRules, EqualDistancesGoToTheColliderMadeFirst) {
    SceneObject& first = Place(world);
    first.AddComponent<SphereCollider>();
    Place(world).AddComponent<BoxCollider>();  // its face at x = -0.5 is where the ball is hit too
    RayHit hit;
    ASSERT_TRUE(physics().Raycast(kAlongX, kInf, LayerSet::All(), hit));
    EXPECT_EQ(hit.object, first.Handle());
}

TEST_F(QueryRules, MaxDistanceLimitsTheHit) {
    Place(world).AddComponent<SphereCollider>();  // surface 9.5 along kAlongX; a 0.5 sweep touches at 9
    struct Case {
        const char* name;
        float maxDistance;
        bool ray, sweep;
    } cases[] = {
        {"just short", 8.99f, false, false},
        {"between the two", 9.1f, false, true},
        {"exactly the ray's distance", 9.5f, true, true},
        {"just long", 9.51f, true, true},
        {"infinity", kInf, true, true},
        {"zero", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayHit hit;
        // The limit is inclusive: 9.5 still hits at exactly 9.5.
        EXPECT_EQ(physics().Raycast(kAlongX, c.maxDistance, LayerSet::All(), hit), c.ray);
        // The limit applies to the centre's travel, 9, and not to the contact point at 9.5, so 9.1
        // is enough for the sweep but not for the ray.
        EXPECT_EQ(physics().SphereCast(kAlongX, 0.5f, c.maxDistance, LayerSet::All(), hit), c.sweep);
    }
}

TEST_F(QueryRules, OnlyEnabledCollidersOnActiveObjectsTakePart) {
    // A ball in front, a box behind it that is hit whenever the ball is not.
    SceneObject& parent = Place(world);
    // Made a child so that it can also be switched off through its parent, which has no collider
    // of its own.
    SceneObject& front = world.CreateObject("front", &parent);
    auto& ball = front.AddComponent<SphereCollider>();
    SceneObject& back = Place(world, {3, 0, 0});
    back.AddComponent<BoxCollider>();

    // Both hits are fresh on each call, so no object carries over from an earlier state, and ray
    // and sweep must agree on the collider.
    auto nearest = [&] {
        RayHit ray, sweep;
        physics().Raycast(kAlongX, kInf, LayerSet::All(), ray);
        physics().SphereCast(kAlongX, 0.1f, kInf, LayerSet::All(), sweep);
        EXPECT_EQ(ray.object, sweep.object);
        return ray.object;
    };
    EXPECT_EQ(nearest(), front.Handle());

    ball.SetEnabled(false);
    EXPECT_EQ(nearest(), back.Handle());
    // The box starts at x = 2.5, out of reach of this sphere, so an empty result shows that the
    // disabled ball is left out of overlaps too.
    EXPECT_TRUE(physics().OverlapSphere({}, 0.1f, LayerSet::All()).empty());
    ball.SetEnabled(true);

    front.SetActive(false);
    EXPECT_EQ(nearest(), back.Handle());
    front.SetActive(true);

    // The front object's own active flag stays on here; an inactive ancestor is enough to take its
    // collider out.
    parent.SetActive(false);
    EXPECT_EQ(nearest(), back.Handle());
    parent.SetActive(true);
    EXPECT_EQ(nearest(), front.Handle());

    // A destroyed object is out at once, and stays out once its memory is gone.
    world.Destroy(front);
    EXPECT_EQ(nearest(), back.Handle());
    // After this step the reference to the front object must not be used; only the box's object is
    // touched from here on.
    world.Step(1.0f / 60);
    EXPECT_EQ(nearest(), back.Handle());

    // So is a destroyed collider on a live object.
    world.Destroy(*back.GetComponent<BoxCollider>());
    world.Step(1.0f / 60);
    RayHit hit;
    EXPECT_FALSE(physics().Raycast(kAlongX, kInf, LayerSet::All(), hit));
}

TEST_F(QueryRules, StartingInsideOneColliderStillFindsTheNext) {
    Place(world).AddComponent<SphereCollider>();
    SceneObject& box = Place(world, {3, 0, 0});
    box.AddComponent<BoxCollider>();
    Ray fromInside({0.2f, 0, 0}, {1, 0, 0});
    RayHit hit;
    // The ball's far side at x = 0.5 is not reported as a hit. The box's face is at 2.5, and 2.5 -
    // 0.2 = 2.3.
    ASSERT_TRUE(physics().Raycast(fromInside, kInf, LayerSet::All(), hit));
    EXPECT_EQ(hit.object, box.Handle());
    EXPECT_NEAR(hit.distance, 2.3f, kTolerance);
}

TEST_F(QueryRules, ColliderFollowsItsObjectWithoutAnyCall) {
    SceneObject& o = Place(world);
    o.AddComponent<SphereCollider>();
    o.SetPosition({0, 0, 4});
    o.SetLocalScale({2, 2, 2});
    RayHit hit;
    // The move and the scale come after the collider was added. Radius 0.5 * 2 = 1 around z = 4
    // puts the near surface at z = 3, which is 13 from z = -10.
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, -10}, {0, 0, 1}), kInf, LayerSet::All(), hit));
    EXPECT_NEAR(hit.distance, 13, kTolerance);
}

TEST_F(QueryRules, DirectionLengthDoesNotChangeDistances) {
    Place(world).AddComponent<BoxCollider>();
    Ray longDirection;  // set by hand, so not made unit length by the constructor
    longDirection.origin = {-10, 0, 0};
    longDirection.direction = {10, 0, 0};
    RayHit hit;
    ASSERT_TRUE(physics().Raycast(longDirection, 9.6f, LayerSet::All(), hit));
    // Counted in lengths of the direction, the face would be at 0.95; distances must be in world
    // units whatever that length is.
    EXPECT_NEAR(hit.distance, 9.5f, kTolerance);
    ExpectNear(hit.point, {-0.5f, 0, 0}, "point");
    ASSERT_TRUE(physics().SphereCast(longDirection, 0.5f, kInf, LayerSet::All(), hit));
    EXPECT_NEAR(hit.distance, 9, kTolerance);
}

TEST_F(QueryRules, InputThatCannotHitGivesTheEmptyHit) {
    Place(world).AddComponent<SphereCollider>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Ray zero;
    zero.origin = {-10, 0, 0};
    Ray nanOrigin;
    nanOrigin.origin = {nan, 0, 0};
    nanOrigin.direction = {1, 0, 0};
    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
    } cases[] = {
        {"zero direction", zero, kInf},
        {"negative maxDistance", kAlongX, -1},
        {"NaN maxDistance", kAlongX, nan},
        {"NaN origin", nanOrigin, kInf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayHit hit;
        // Stale values go in first, so a query that returns false without resetting the hit is
        // caught.
        hit.distance = 7;
        hit.point = {1, 2, 3};
        hit.object = world.Roots().front()->Handle();
        EXPECT_FALSE(physics().Raycast(c.ray, c.maxDistance, LayerSet::All(), hit));
        ExpectResult(false, hit, c.ray, kMiss);
        // The ray query has just emptied the hit, so a live handle is put back before the sweep is
        // tried.
        hit.object = world.Roots().front()->Handle();
        EXPECT_FALSE(physics().SphereCast(c.ray, 0.5f, c.maxDistance, LayerSet::All(), hit));
        ExpectResult(false, hit, c.ray, kMiss);
    }
    // A bad sweep radius is treated differently: SphereCastStart.RadiusMustBeAboveZero expects one
    // logged line for it.
    EXPECT_TRUE(world.Log().Lines().empty()) << "these arise in play and are not logged";
}

}  // namespace
