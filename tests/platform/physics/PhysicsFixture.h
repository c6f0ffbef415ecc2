// PhysicsFixture - placing colliders in a quiet world, and comparing a query's result with a hand-computed one.
#pragma once

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/ExpectNear.h"

namespace physics_test {

inline constexpr float kHalfRoot2 = 0.70710678f;  // sin 45 = cos 45
inline constexpr float kTolerance = 1e-4f;
inline constexpr float kInf = std::numeric_limits<float>::infinity();
inline const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// A root object with this placement.
inline SceneObject& Place(World& w, Vec3 position = {}, Quat rotation = {}, Vec3 scale = Vec3::One()) {
    SceneObject& o = w.CreateObject("shape");
    o.SetLocalPosition(position);
    o.SetLocalRotation(rotation);
    o.SetLocalScale(scale);
    return o;
}

// A unit shape at the origin (the colliders' default sizes).
inline void UnitSphere(World& w) { Place(w).AddComponent<SphereCollider>(); }
inline void UnitBox(World& w) { Place(w).AddComponent<BoxCollider>(); }
inline void DefaultCapsule(World& w) { Place(w).AddComponent<CapsuleCollider>(); }

// What a query should report; `hit` false means the empty RayHit.
struct Expected {
    bool hit = false;
    float distance = 0;
    Vec3 point;
    Vec3 normal;
};
inline const Expected kMiss{};

inline void ExpectResult(bool result, const RayHit& hit, const Ray& ray, const Expected& e) {
    EXPECT_EQ(result, e.hit);
    EXPECT_EQ(hit.Hit(), e.hit);
    if (!e.hit) {
        EXPECT_EQ(hit.point, Vec3{});
        EXPECT_EQ(hit.normal, Vec3{});
        EXPECT_EQ(hit.distance, 0);
        return;
    }
    EXPECT_NEAR(hit.distance, e.distance, kTolerance);
    ExpectNear(hit.point, e.point, "point");
    ExpectNear(hit.normal, e.normal, "normal");
    EXPECT_NEAR(hit.normal.Length(), 1, 1e-5f) << "normal is unit length";
    EXPECT_LE(Dot(hit.normal, ray.direction), 1e-6f) << "normal faces the ray";
}

// One hand-computed query: the colliders to place, the ray, and the answer.
struct QueryCase {
    const char* name;
    std::function<void(World&)> build;
    Ray ray;
    Expected expected;
};

// A world that keeps its log lines to itself.
class QuietWorld : public ::testing::Test {
protected:
    QuietWorld() { world.Log().SetEcho(false); }
    Physics& physics() { return world.Service<Physics>(); }
    World world;
};

}  // namespace physics_test
