// SphereCollider - settings, world placement, and the ball's ray, sweep and overlap tests.
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/ShapeIntersect.h"

// Places a ball in the world and answers ray, sweep and overlap tests against it. Each test asks
// InWorld for the ball afresh, so a moved or rescaled object needs no update here, and a ball
// without a positive radius is never hit. The setters report their change through ShapeChanged.
void SphereCollider::Fields(FieldVisitor& v) {
    v.Field("center", center_, {.tooltip = "Middle of the ball, in the object's local space"});
    v.Field("radius", radius_,
            {.tooltip = "Times the largest of the object's scale components",
             .hasRange = true,
             .rangeMin = 0,
             .rangeMax = kMaxLength});
}

void SphereCollider::SetRadius(float radius) {
    // With 0 as the first argument a NaN radius also becomes 0, because std::max keeps its first
    // argument when the comparison fails.
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

float SphereCollider::LocalReach() const {
    const Vec3 s = Object().LocalScale();
    const float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    // Scale (2, 1, 1), center (1, 0, 0) and radius 0.5 give 2 + 0.5 * 2 = 3.
    return Scale(s, center_).Length() + std::max(0.0f, radius_) * largest;
}

SphereCollider::WorldSphere SphereCollider::InWorld() const {
    const SceneObject& o = Object();
    Vec3 s = o.LossyScale();
    float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    // The object's position is the transformed origin, without building the whole matrix.
    Vec3 center = center_ == Vec3{} ? o.Position() : o.TransformPoint(center_);
    return {center, std::max(0.0f, radius_) * largest};
}

std::optional<ShapeHit> SphereCollider::CastRay(Vec3 origin, Vec3 direction, float) const {
    WorldSphere ball = InWorld();
    if (!(ball.radius > 0)) return std::nullopt;
    return Intersect::RaySphere(origin, direction, ball.center, ball.radius);
}

std::optional<ShapeHit> SphereCollider::CastSphere(Vec3 origin, Vec3 direction, float radius, float) const {
    WorldSphere ball = InWorld();
    if (!(ball.radius > 0)) return std::nullopt;
    // A ball of radius 0.5 swept by a sphere of 0.25 becomes a ray against radius 0.75, so the hit
    // distance is the path of the moving center.
    return Intersect::RaySphere(origin, direction, ball.center, ball.radius + radius);
}

bool SphereCollider::OverlapsSphere(Vec3 center, float radius) const {
    WorldSphere ball = InWorld();
    if (!(ball.radius > 0)) return false;
    float reach = ball.radius + radius;
    return (center - ball.center).SqrLength() < reach * reach;
}
