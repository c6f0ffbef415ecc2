// Collider - what box, sphere and capsule colliders share: the shape that physics queries test.
//
// A collider takes part in queries while it is enabled and its object is active (with all its
// ancestors), and only for layer sets that contain its object's layer. It joins the world's Physics
// service when created and leaves it when destroyed. The shape follows the object's world placement and
// scale at each query; moving an object needs no call (the collider hears of the move from its object
// and the service recomputes its bounds before the next query). A collider without volume (a zero size,
// radius or scale) is never hit. Shape setters tell the service too; NOTE: a setting changed behind the
// setters (through the Fields visitor after creation) is seen once the object next moves.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"
#include "platform/physics/ShapeHit.h"

// A ball that holds a collider's whole shape in the world.
struct BoundingBall {
    Vec3 center;
    float radius = 0;
};

class Physics;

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
    // A ball around the shape that holds however the object is turned in place: centred on the object's
    // position, it needs no update when only the object itself turns (a spinning trap's blade). Found
    // without placing the object or a moved parent (SceneObject::BoundsPoint), so a collider swung by
    // a spinning parent costs no matrices until a query comes near it.
    BoundingBall WorldBounds() const;

protected:
    // How far the shape reaches from its object's origin, in the parent's units (the object's own
    // scale applied, not its rotation).
    virtual float LocalReach() const = 0;
    // A shape setting changed: the service recomputes the bounds before the next query.
    void ShapeChanged();

private:
    friend class Physics;
    void OnPlacementChanged() final { ShapeChanged(); }
    // LocalReach, kept until the shape or the placement changes (a spinning trap's parts are bounded
    // again every frame with the same reach). Every change that can alter it tells ShapeChanged: the
    // setters, and the object's scale through the placement notice, which comes whenever the bounds
    // were read since the last one.
    float Reach() const;

    Physics* physics_ = nullptr;    // the service it joined, while it is in it
    std::uint32_t broadPhaseId_ = 0;
    mutable float reach_ = 0;
    mutable bool reachKnown_ = false;
};
