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
    SceneObject& hub = Object();
    const Quat up = hub.Rotation();
    if (!turnKnown_ || degrees != degreesFor_ || !(up == turnFor_)) {
        // The same turn for every weapon; seen from this object's axes, a child turned by it in its
        // parent's axes turns about the world's up axis, with one product and no world rotation.
        worldTurn_ = Quat::AngleAxis(degrees, Vec3::Up());
        localTurn_ = up.Inverse() * worldTurn_ * up;
        turnFor_ = up;
        degreesFor_ = degrees;
        turnKnown_ = true;
    }
    for (const ObjectRef& weapon : weapons) {
        SceneObject* w = weapon.Get();
        if (!w) continue;
        if (w->ParentPtr() == &hub) w->SetLocalRotation(localTurn_ * w->LocalRotation());
        else w->Rotate(worldTurn_, Space::World);  // moved elsewhere since the first frame
    }
}
