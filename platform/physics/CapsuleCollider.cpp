// CapsuleCollider - settings, world placement, and the capsule's ray, sweep and overlap tests.
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/ShapeIntersect.h"

namespace {
// An index other than 0 or 1 reads z, so callers keep it within 0 to 2 by clamping the direction
// or taking the sum modulo 3.
float AxisOf(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

void CapsuleCollider::Fields(FieldVisitor& v) {
    v.Field("center", center_, {.tooltip = "Middle of the capsule, in the object's local space"});
    v.Field("radius", radius_,
            {.tooltip = "Times the larger scale component across the direction",
             .hasRange = true,
             .rangeMin = 0,
             .rangeMax = kMaxLength});
    v.Field("height", height_,
            {.tooltip = "End to end, caps included; times the scale along the direction",
             .hasRange = true,
             .rangeMin = 0,
             .rangeMax = kMaxLength});
    v.Field("direction", direction_, {.tooltip = "The local axis the capsule runs along"});
}

void CapsuleCollider::SetRadius(float radius) {
    // With 0 as the first argument, std::max also turns NaN into 0, since every comparison with
    // NaN is false.
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(0.0f, height);
    ShapeChanged();
}

// An upper bound by the triangle inequality: center offset, half the height and the radius are
// added as if all pointed the same way. The caps count twice, so the defaults at scale 1 give 0 +
// 1 + 0.5 = 1.5 where the tip is at 1. A larger ball only costs extra exact tests; one too small
// would lose hits.
float CapsuleCollider::LocalReach() const {
    const Vec3 s = Object().LocalScale();
    const float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    const float along = std::abs(AxisOf(s, std::clamp(static_cast<int>(direction_), 0, 2)));
    return Scale(s, center_).Length() + std::max(0.0f, height_) * along / 2 + std::max(0.0f, radius_) * largest;
}

CapsuleCollider::WorldCapsule CapsuleCollider::InWorld() const {
    const SceneObject& o = Object();
    Vec3 s = o.LossyScale();
    s = {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
    int axis = std::clamp(static_cast<int>(direction_), 0, 2);
    // For Y (axis 1) these are components 2 and 0, z and x.
    float across = std::max(AxisOf(s, (axis + 1) % 3), AxisOf(s, (axis + 2) % 3));
    float radius = std::max(0.0f, radius_) * across;
    float height = std::max(0.0f, height_) * AxisOf(s, axis);
    const Vec3 unit[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    Vec3 along = o.Rotation() * unit[axis];
    // The object's position is the transformed origin, without building the whole matrix.
    Vec3 center = center_ == Vec3{} ? o.Position() : o.TransformPoint(center_);
    // The defaults at scale 1 give 2 / 2 - 0.5 = 0.5, so the segment is 1 long and the caps bring
    // it to 2. With height 0.6 the difference is negative, half becomes 0 and both ends meet at
    // the center.
    float half = std::max(0.0f, height / 2 - radius);  // half the length of the straight part
    return {center - along * half, center + along * half, radius};
}

std::optional<ShapeHit> CapsuleCollider::CastRay(Vec3 origin, Vec3 direction, float maxDistance) const {
    return Cast(origin, direction, 0, maxDistance);
}

std::optional<ShapeHit> CapsuleCollider::CastSphere(Vec3 origin, Vec3 direction, float radius,
                                                    float maxDistance) const {
    return Cast(origin, direction, radius, maxDistance);
}

// maxDistance serves only the early rejection, so a returned hit may lie beyond it and the caller
// must compare distances.
std::optional<ShapeHit> CapsuleCollider::Cast(Vec3 origin, Vec3 direction, float grow, float maxDistance) const {
    WorldCapsule c = InWorld();
    // Tested before grow is added; otherwise a sweep would hit a capsule that has no volume.
    if (!(c.radius > 0)) return std::nullopt;
    float radius = c.radius + grow;
    Vec3 middle = (c.a + c.b) / 2;
    if (Intersect::RayMissesBall(origin, direction, middle, Distance(middle, c.a) + radius, maxDistance))
        return std::nullopt;
    return Intersect::RayCapsule(origin, direction, c.a, c.b, radius);
}

bool CapsuleCollider::OverlapsSphere(Vec3 center, float radius) const {
    WorldCapsule c = InWorld();
    if (!(c.radius > 0)) return false;
    float reach = c.radius + radius;
    // Strictly less, so touching does not count: with both radii 0.5, a distance of exactly 1
    // gives 1 < 1, false.
    return (center - Intersect::ClosestPointOnSegment(center, c.a, c.b)).SqrLength() < reach * reach;
}
