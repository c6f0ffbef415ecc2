// Collider - joining and leaving the world's Physics service, and the query filter.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

void Collider::OnCreate() {
    GetWorld().Service<Physics>().Add(*this);
    WatchPlacement();
}

void Collider::OnDestroy() {
    UnwatchPlacement();
    // FindService: a world being torn down must not make a new service just to leave it.
    if (Physics* physics = GetWorld().FindService<Physics>()) physics->Remove(*this);
}

void Collider::ShapeChanged() {
    reachKnown_ = false;
    if (physics_) physics_->ShapeChanged(*this);
}

float Collider::Reach() const {
    if (!reachKnown_) {
        reach_ = LocalReach();
        reachKnown_ = true;
    }
    return reach_;
}

bool Collider::IsQueryable(LayerSet layers) const { return layers.Contains(Object().Layer()) && IsActiveAndEnabled(); }

BoundingBall Collider::WorldBounds() const {
    RearmPlacementWatch();
    const SceneObject& o = Object();
    const SceneObject* parent = o.ParentPtr();
    if (!parent) return {o.LocalPosition(), Reach()};
    float stretch = 1;
    const Vec3 center = parent->BoundsPoint(o.LocalPosition(), stretch);
    // The shape is placed through the full matrices, whose rounding differs from the bounds' own by a
    // few units in the last place of the coordinates: room for that, far more than it can be.
    const float rounding = 1e-5f * (std::abs(center.x) + std::abs(center.y) + std::abs(center.z));
    return {center, stretch * Reach() + rounding};
}
