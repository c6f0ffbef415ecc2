// Rotator - the trap's weapons, taken from the object's children, turned about the world's up axis.
#include "run/Rotator.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void Rotator::Fields(FieldVisitor& v) {
    v.Field("weapons", weapons, {.tooltip = "Replaced by the object's direct children before the first frame"});
    v.Field("rotateSpeed", rotateSpeed,
            {.tooltip = "Degrees per second about the world's up axis; negative turns the other way"});
}

void Rotator::OnStart() { weapons = Object().Children(); }

void Rotator::OnUpdate() {
    const float degrees = rotateSpeed * GetWorld().GetTime().DeltaTime();
    const Quat turn = Quat::AngleAxis(degrees, Vec3::Up());  // the same for every weapon
    for (const ObjectRef& weapon : weapons)
        if (SceneObject* w = weapon.Get()) w->Rotate(turn, Space::World);
}
