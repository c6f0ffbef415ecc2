// SphereCollider - a ball around a center in its object's local space.
//
// In the world the center follows the object's placement and the radius is multiplied by the largest
// absolute component of the object's lossy scale, so the ball always encloses what a scaled ball would.
#pragma once

#include "platform/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    struct WorldSphere {
        Vec3 center;
        float radius = 0;
    };

    void Fields(FieldVisitor& v) override;

    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center) {
        center_ = center;
        ShapeChanged();
    }
    float Radius() const { return radius_; }
    // A negative radius reads as 0.
    void SetRadius(float radius);

    // The ball as it stands in the world now.
    WorldSphere InWorld() const;

    std::optional<ShapeHit> CastRay(Vec3 origin, Vec3 direction, float maxDistance) const override;
    std::optional<ShapeHit> CastSphere(Vec3 origin, Vec3 direction, float radius, float maxDistance) const override;
    bool OverlapsSphere(Vec3 center, float radius) const override;

private:
    float LocalReach() const override;
    Vec3 center_;
    float radius_ = 0.5f;
};
