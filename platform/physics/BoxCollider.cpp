// BoxCollider - settings and the world box the queries test.
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/content/SettingError.h"
#include "platform/core/SceneObject.h"
#include "platform/numbers/NumberText.h"
#include "platform/physics/ShapeIntersect.h"

// Keeps a box in local space and answers ray, sphere-cast and overlap queries against its world
// form. Each query takes the box from WorldBox, which rebuilds it only when the placement stamp
// differs, rejects on the bounding ball, then runs the exact test. Setters zero the stamp to force
// a rebuild.
void BoxCollider::Fields(FieldVisitor& v) {
    v.Field("center", center_, {.tooltip = "Middle of the box, in the object's local space"});
    v.Field("size", size_, {.tooltip = "Edge lengths along the object's local axes, each 0 or more"});
}

void BoxCollider::OnSettingsLoaded(const ComponentRegistry&) {
    // NaN fails these comparisons too, so it is refused along with negative lengths.
    if (size_.x >= 0 && size_.y >= 0 && size_.z >= 0) return;
    throw SettingError("size", "every edge length must be 0 or more, found [" + NumberText(size_.x) + ", " +
                                   NumberText(size_.y) + ", " + NumberText(size_.z) + "]");
}

void BoxCollider::SetCenter(Vec3 center) {
    center_ = center;
    boxStamp_ = 0;
    ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
    // With 0 as the first argument, std::max also turns a NaN length into 0.
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y), std::max(0.0f, size.z)};
    boxStamp_ = 0;
    ShapeChanged();
}

const std::optional<OrientedBox>& BoxCollider::WorldBox() const {
    const SceneObject& o = Object();
    if (const std::uint64_t stamp = o.PlacementStamp(); stamp != boxStamp_) {
        box_ = OrientedBox::FromLocal(o.LocalToWorld(), center_, size_);
        boxStamp_ = stamp;
    }
    return box_;
}

float BoxCollider::LocalReach() const {
    const Vec3 s = Object().LocalScale();
    // Distance to the box's center plus half its diagonal: at scale 1, center (0, 3, 0) and size
    // (2, 2, 1) give 3 + 3/2 = 4.5.
    return Scale(s, center_).Length() + Scale(s, size_).Length() / 2;
}

std::optional<ShapeHit> BoxCollider::CastRay(Vec3 origin, Vec3 direction, float maxDistance) const {
    const auto& box = WorldBox();
    if (!box || Intersect::RayMissesBall(origin, direction, box->Center(), box->BoundingRadius(), maxDistance))
        return std::nullopt;
    return box->Raycast(origin, direction);
}

std::optional<ShapeHit> BoxCollider::CastSphere(Vec3 origin, Vec3 direction, float radius, float maxDistance) const {
    const auto& box = WorldBox();
    // Growing the ball by the swept radius lets the sphere be tested as a ray.
    if (!box || Intersect::RayMissesBall(origin, direction, box->Center(), box->BoundingRadius() + radius, maxDistance))
        return std::nullopt;
    return box->Sweep(origin, direction, radius);
}

bool BoxCollider::OverlapsSphere(Vec3 center, float radius) const {
    const auto& box = WorldBox();
    if (!box) return false;
    float reach = box->BoundingRadius() + radius;
    return (center - box->Center()).SqrLength() < reach * reach && box->Overlaps(center, radius);
}
