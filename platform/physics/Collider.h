// Collider - what box, sphere and capsule colliders share: the shape that physics queries test.
//
// A collider takes part in queries while it is enabled and its object is active (with all its
// ancestors), and only for layer sets that contain its object's layer. It joins the world's Physics
// service when created and leaves it when destroyed. The shape follows the object's world placement and
// scale at each query; nothing is cached, so moving an object needs no call. A collider without volume
// (a zero size, radius or scale) is never hit.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"
#include "platform/physics/ShapeHit.h"

class Collider : public Component {
public:
    // The largest length a collider setting may have in content, in metres.
    static constexpr float kMaxLength = 1000000;

    void OnCreate() final;
    void OnDestroy() final;

    // Enabled, on an active object, and on a layer in `layers`.
    bool IsQueryable(LayerSet layers) const;

    // Where a ray (unit direction) enters the shape; none when it misses or starts inside. Hits beyond
    // maxDistance may be left out (or not): it only lets a shape skip work.
    virtual std::optional<ShapeHit> CastRay(Vec3 origin, Vec3 direction, float maxDistance) const = 0;
    // Where a sphere of `radius` whose center moves from `origin` along the unit `direction` first
    // touches the shape; none when it misses or already overlaps the shape at the start.
    virtual std::optional<ShapeHit> CastSphere(Vec3 origin, Vec3 direction, float radius, float maxDistance) const = 0;
    // Whether the sphere overlaps the shape (touching is not overlapping).
    virtual bool OverlapsSphere(Vec3 center, float radius) const = 0;
};
