// CapsuleCollider - a cylinder with round ends along one local axis of its object.
//
// `height` runs end to end, caps included; a height below twice the radius leaves a ball. In the world
// the center follows the object's placement, the capsule runs along the object's world axis for
// `direction` (its right, up or forward), the radius is multiplied by the larger absolute lossy-scale component of the
// two other axes and the height by the absolute lossy-scale component of the direction's own axis.
#pragma once

#include "platform/physics/CapsuleDirection.h"
#include "platform/physics/Collider.h"

class CapsuleCollider final : public Collider {
public:
    // Every point within `radius` of the segment a-b.
    struct WorldCapsule {
        Vec3 a, b;
        float radius = 0;
    };

    void Fields(FieldVisitor& v) override;

    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center) {
        center_ = center;
        ShapeChanged();
    }
    float Radius() const { return radius_; }
    // Negative values read as 0.
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction) {
        direction_ = direction;
        ShapeChanged();
    }

    // The capsule as it stands in the world now.
    WorldCapsule InWorld() const;

    std::optional<ShapeHit> CastRay(Vec3 origin, Vec3 direction, float maxDistance) const override;
    std::optional<ShapeHit> CastSphere(Vec3 origin, Vec3 direction, float radius, float maxDistance) const override;
    bool OverlapsSphere(Vec3 center, float radius) const override;

private:
    float LocalReach() const override;
    // The ray against the capsule grown by `grow`.
    std::optional<ShapeHit> Cast(Vec3 origin, Vec3 direction, float grow, float maxDistance) const;

    Vec3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};
