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
    if (physics_) physics_->ShapeChanged(*this);
}

bool Collider::IsQueryable(LayerSet layers) const { return layers.Contains(Object().Layer()) && IsActiveAndEnabled(); }

BoundingBall Collider::WorldBounds() const {
    RearmPlacementWatch();
    const SceneObject& o = Object();
    const SceneObject* parent = o.ParentPtr();
    if (!parent) return {o.LocalPosition(), LocalReach()};
    // The parent's matrix stretches no length by more than sqrt(largest column sum x largest row sum)
    // of its absolute values; lossy scales are products along the chain, so take the larger of the two.
    const Mat4& m = parent->LocalToWorld();
    float column = 0, row = 0;
    for (int i = 0; i < 3; ++i) {
        column = std::max(column, std::abs(m.At(0, i)) + std::abs(m.At(1, i)) + std::abs(m.At(2, i)));
        row = std::max(row, std::abs(m.At(i, 0)) + std::abs(m.At(i, 1)) + std::abs(m.At(i, 2)));
    }
    const Vec3 s = parent->LossyScale();
    const float stretch = std::max({std::sqrt(column * row), std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return {m.MultiplyPoint(o.LocalPosition()), stretch * LocalReach()};
}
