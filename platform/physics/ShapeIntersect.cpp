// ShapeIntersect - ray against sphere and capsule, solved in closed form.
#include "platform/physics/ShapeIntersect.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this squared sine of the angle between ray and capsule axis the ray counts as parallel to the
// axis: it cannot enter through the side, only through an end.
constexpr float kParallelSqrSine = 1e-10f;
// The reject ball is grown by this share of its radius, so rounding never rejects a shape that touches it.
constexpr float kBallSlack = 1e-4f;
}  // namespace

namespace Intersect {

Vec3 UnitOr(Vec3 v, Vec3 fallback) {
    float len = v.Length();
    return len > 0 ? v / len : fallback;
}

bool RayMissesBall(Vec3 origin, Vec3 direction, Vec3 center, float radius, float maxDistance) {
    float r = radius * (1 + kBallSlack) + kBallSlack;
    Vec3 m = origin - center;
    float m2 = m.SqrLength(), r2 = r * r;
    if (m2 <= r2) return false;
    float along = Dot(m, direction);
    if (along > 0) return true;
    float perp2 = m2 - along * along;
    if (perp2 > r2) return true;
    return -along - std::sqrt(r2 - perp2) > maxDistance;
}

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    if (len2 == 0) return a;
    float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

std::optional<ShapeHit> RaySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius) {
    Vec3 m = origin - center;
    float r2 = radius * radius;
    if (m.SqrLength() < r2) return std::nullopt;  // starts inside
    float along = Dot(m, direction);
    if (along > 0) return std::nullopt;  // outside and heading away
    // The discriminant from the ray's closest approach, which loses less precision than b*b - c for
    // rays that start far away.
    Vec3 perp = m - direction * along;
    float disc = r2 - perp.SqrLength();
    if (disc < 0) return std::nullopt;
    float t = std::max(0.0f, -along - std::sqrt(disc));
    return ShapeHit{t, UnitOr(m + direction * t, -direction)};
}

std::optional<ShapeHit> RayCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    if (len2 == 0) return RaySphere(origin, direction, a, radius);
    if ((origin - ClosestPointOnSegment(origin, a, b)).SqrLength() < radius * radius) return std::nullopt;

    // Side: the infinite tube around the axis, accepted where the entry lies between the two ends.
    float len = std::sqrt(len2);
    Vec3 axis = ab / len;
    Vec3 m = origin - a;
    float mAlong = Dot(m, axis), dAlong = Dot(direction, axis);
    Vec3 mPerp = m - axis * mAlong, dPerp = direction - axis * dAlong;
    float dPerp2 = dPerp.SqrLength();
    float r2 = radius * radius;
    if (dPerp2 <= kParallelSqrSine) {
        if (mPerp.SqrLength() > r2) return std::nullopt;  // parallel, outside the tube
    } else {
        float tClosest = -Dot(mPerp, dPerp) / dPerp2;
        Vec3 closest = mPerp + dPerp * tClosest;
        float disc = r2 - closest.SqrLength();
        if (disc < 0) return std::nullopt;  // misses the tube, so misses the capsule inside it
        float t = tClosest - std::sqrt(disc / dPerp2);
        float y = mAlong + t * dAlong;
        if (t >= 0 && y >= 0 && y <= len) return ShapeHit{t, UnitOr(mPerp + dPerp * t, -direction)};
    }
    // Otherwise the ray can only come in through one of the end spheres.
    auto atA = RaySphere(origin, direction, a, radius);
    auto atB = RaySphere(origin, direction, b, radius);
    if (atA && (!atB || atA->distance <= atB->distance)) return atA;
    return atB;
}

}  // namespace Intersect
