// ShapeIntersect - exact ray entry into spheres and capsules, and the closest point on a segment.
//
// Shapes are closed. A ray reports the first point at distance >= 0 where it enters a shape from
// outside: touching counts (a tangent ray hits), a ray whose origin is strictly inside reports nothing,
// and a ray starting on the surface and heading inward enters at distance 0. Sweeping a sphere of radius
// r is the same question against the shape grown by r. Directions must be unit length.
#pragma once

#include <optional>

#include "platform/math/Vec.h"
#include "platform/physics/ShapeHit.h"

namespace Intersect {

std::optional<ShapeHit> RaySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius);
// The capsule is every point within `radius` of the segment a-b (a sphere when a == b).
std::optional<ShapeHit> RayCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius);

// A quick reject for shapes inside a ball: true when the ray surely stays out of the ball (center,
// radius) up to maxDistance. False when it may enter, and when it starts inside.
bool RayMissesBall(Vec3 origin, Vec3 direction, Vec3 center, float radius, float maxDistance);

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);

// `v` divided by its length, or `fallback` when `v` is zero. Unlike Vec3::Normalized it keeps very
// short vectors, which small colliders produce.
Vec3 UnitOr(Vec3 v, Vec3 fallback);

}  // namespace Intersect
