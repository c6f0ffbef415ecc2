// Physics - the world's physics queries: ray casts, sphere sweeps and sphere overlaps against colliders.
//
// Get it with world.Service<Physics>(). Queries see every collider that is enabled, on an active object
// and on a layer in the given set, at its placement at the moment of the query. There is no simulation.
//
// Rules shared by every query:
//   - The nearest hit wins; of two at the same distance, the collider created first.
//   - Colliders are closed: touching counts as a hit (a ray tangent to a ball, or running along a box
//     face, hits it).
//   - A ray whose origin is inside a collider does not hit that collider, and a sweep does not report
//     a collider its sphere already overlaps at the start; only surfaces entered from outside count.
//     Other colliders further along are still found.
//   - The ray's direction need not be unit length; distances are in world units all the same. A zero
//     direction, a negative or NaN maxDistance, or a non-finite origin gives no hit without a log line
//     (they arise in play, for example from a finger that has not moved). maxDistance may be infinity.
//   - A sweep or overlap radius that is not a finite number above 0 is a caller's error: no hit and one
//     "PHYSICS:" log line.
// With no hit the result is false and `hit` is the empty RayHit.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/WorldService.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Ray.h"

class Collider;
class World;

class Physics final : public WorldService {
public:
    explicit Physics(World& world) : world_(world) {}

    // The nearest collider surface the ray enters within maxDistance: point, outward normal, distance
    // from the ray's origin and the collider's object.
    bool Raycast(const Ray& ray, float maxDistance, LayerSet layers, RayHit& hit);
    // The nearest collider that a sphere of `radius` touches while its center moves along the ray for
    // up to maxDistance. `hit.distance` is how far the center moved, `hit.point` the contact point on the
    // collider and `hit.normal` the collider's outward normal there.
    bool SphereCast(const Ray& ray, float radius, float maxDistance, LayerSet layers, RayHit& hit);
    // The objects whose colliders overlap the sphere, each once, in the order their colliders were made.
    std::vector<ObjectRef> OverlapSphere(Vec3 center, float radius, LayerSet layers);

private:
    friend class Collider;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ShapeChanged(Collider& collider);

    // The query ray with a unit direction, or false for input that cannot hit anything.
    static bool PrepareRay(const Ray& ray, float maxDistance, Ray& unit);
    // Whether a sweep or overlap radius is usable; logs one line when not.
    bool CheckRadius(float radius, const char* query);

    World& world_;
    BroadPhase broadPhase_;  // not owning: each collider removes itself when destroyed
    std::vector<const Collider*> candidates_;  // reused by each query
};
