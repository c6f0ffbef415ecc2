// BoxCollider - a box around its object: a center and edge lengths in the object's local space.
//
// The box follows the object's full local-to-world placement: position, rotation and scale, with
// non-uniform scale stretching it along its own axes (see OrientedBox).
#pragma once

#include <optional>

#include "platform/physics/Collider.h"
#include "platform/physics/OrientedBox.h"

class ComponentRegistry;

class BoxCollider final : public Collider {
public:
    void Fields(FieldVisitor& v) override;
    // Refuses content with a negative edge length.
    void OnSettingsLoaded(const ComponentRegistry& registry) override;

    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);
    Vec3 Size() const { return size_; }
    // Negative lengths read as 0.
    void SetSize(Vec3 size);

    // The box as it stands in the world now; none when it has no volume. Kept until the object's
    // placement or the box's settings change.
    const std::optional<OrientedBox>& WorldBox() const;

    std::optional<ShapeHit> CastRay(Vec3 origin, Vec3 direction, float maxDistance) const override;
    std::optional<ShapeHit> CastSphere(Vec3 origin, Vec3 direction, float radius, float maxDistance) const override;
    bool OverlapsSphere(Vec3 center, float radius) const override;

private:
    float LocalReach() const override;

    Vec3 center_;
    Vec3 size_ = Vec3::One();
    mutable std::optional<OrientedBox> box_;
    mutable std::uint64_t boxStamp_ = 0;  // the placement stamp box_ was made for; 0: none
};
