// Physics - the collider list and the nearest-hit loops over it.
//
// Colliders register here when created instead of being found by scanning every component of the world
// with dynamic_cast at each query (bench/physics_bench.cpp measures both); the broad phase then offers
// only the colliders near the query, in registration order, so the loops below pick the same winner as a
// walk over every collider.
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/numbers/NumberText.h"
#include "platform/physics/Collider.h"

namespace {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

RayHit MakeHit(const Ray& ray, const ShapeHit& shapeHit, float sweepRadius, const Collider& collider) {
    RayHit hit;
    hit.distance = shapeHit.distance;
    hit.normal = shapeHit.normal;
    // The distance is how far the sphere's center travels, so the contact lies one radius back
    // against the normal. A sphere of radius 0.5 moving along +z onto a face at z = 5 stops at 4.5
    // with normal -z, and 4.5 + 0.5 gives 5. A ray passes 0.
    hit.point = ray.GetPoint(shapeHit.distance) - shapeHit.normal * sweepRadius;
    hit.object = collider.Object().Handle();
    return hit;
}

}  // namespace

// The id is stored before physics_ is set, because a collider with physics_ set may pass that id
// to MarkStale.
void Physics::Add(Collider& collider) {
    collider.broadPhaseId_ = broadPhase_.Insert(collider);
    collider.physics_ = this;
}

void Physics::Remove(Collider& collider) {
    // A collider that never joined or has already left is ignored, so its id is not given back
    // twice.
    if (collider.physics_ != this) return;
    broadPhase_.Remove(collider.broadPhaseId_);
    collider.physics_ = nullptr;
}

void Physics::ShapeChanged(Collider& collider) {
    if (collider.physics_ == this) broadPhase_.MarkStale(collider.broadPhaseId_);
}

bool Physics::PrepareRay(const Ray& ray, float maxDistance, Ray& unit) {
    // Written as a negated >= so that NaN is refused along with negative distances, while 0 and
    // infinity pass.
    if (!(maxDistance >= 0) || !IsFinite(ray.origin) || !IsFinite(ray.direction)) return false;
    unit = Ray(ray.origin, ray.direction);  // the constructor makes the direction unit length
    return unit.direction != Vec3{};
}

bool Physics::CheckRadius(float radius, const char* query) {
    if (radius > 0 && std::isfinite(radius)) return true;
    world_.Log().Write(std::string("PHYSICS: ") + query + " radius must be a finite number above 0, got " +
                       NumberText(radius) + "; nothing is hit");
    return false;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerSet layers, RayHit& hit) {
    // Cleared before any early return, so a refused query does not leave the caller's previous hit
    // in place.
    hit = RayHit{};
    Ray unit;
    if (!PrepareRay(ray, maxDistance, unit) || layers.Empty()) return false;
    broadPhase_.AlongRay(unit.origin, unit.direction, maxDistance, 0, candidates_);
    for (const Collider* c : candidates_) {
        if (!c->IsQueryable(layers)) continue;
        // The best distance so far becomes the limit, which lets later shapes skip work.
        auto h = c->CastRay(unit.origin, unit.direction, hit.Hit() ? hit.distance : maxDistance);
        // Shapes may return hits past the limit, hence both comparisons. Strictly less keeps the
        // earlier registered collider on a tie: of two hits at 3, the first stays.
        if (h && h->distance <= maxDistance && (!hit.Hit() || h->distance < hit.distance))
            hit = MakeHit(unit, *h, 0, *c);
    }
    return hit.Hit();
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerSet layers, RayHit& hit) {
    hit = RayHit{};
    // Checked ahead of the ray, so a bad radius is logged even when the ray or the layers would
    // end the query anyway.
    if (!CheckRadius(radius, "SphereCast")) return false;
    Ray unit;
    if (!PrepareRay(ray, maxDistance, unit) || layers.Empty()) return false;
    broadPhase_.AlongRay(unit.origin, unit.direction, maxDistance, radius, candidates_);
    for (const Collider* c : candidates_) {
        if (!c->IsQueryable(layers)) continue;
        // A collider the sphere already overlaps at the start gives no hit, so the sweep can
        // report one behind it.
        auto h = c->CastSphere(unit.origin, unit.direction, radius, hit.Hit() ? hit.distance : maxDistance);
        if (h && h->distance <= maxDistance && (!hit.Hit() || h->distance < hit.distance))
            hit = MakeHit(unit, *h, radius, *c);
    }
    return hit.Hit();
}

std::vector<ObjectRef> Physics::OverlapSphere(Vec3 center, float radius, LayerSet layers) {
    std::vector<ObjectRef> found;
    if (!CheckRadius(radius, "OverlapSphere") || !IsFinite(center) || layers.Empty()) return found;
    broadPhase_.NearBall(center, radius, candidates_);
    for (const Collider* c : candidates_) {
        if (!c->IsQueryable(layers) || !c->OverlapsSphere(center, radius)) continue;
        ObjectRef object = c->Object().Handle();
        // An object with several overlapping colliders is listed once, at the place of its first
        // one.
        if (std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
    }
    return found;
}
