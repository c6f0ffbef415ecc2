// Collider - joining and leaving the world's Physics service, and the query filter.
#include "platform/physics/Collider.h"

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
