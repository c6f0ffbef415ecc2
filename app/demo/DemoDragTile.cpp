// DemoDragTile - the pick-up ray cast and following the finger.
#include "app/demo/DemoDragTile.h"

#include <cstdio>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/input/Finger.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Physics.h"
#include "platform/view/Camera.h"

// Three touch events drive the tile. A finger going down on it claims it by storing its index,
// depth and grip; updates from that same finger move it, and its lift clears the index. While one
// finger holds the tile, the others are ignored. The events are static and are given this
// component, so OnDestroy takes back each subscription made here.
void DemoDragTile::OnCreate() {
    TouchInput::OnFingerDown.Subscribe(this, &DemoDragTile::FingerDown);
    TouchInput::OnFingerUpdate.Subscribe(this, &DemoDragTile::FingerUpdate);
    TouchInput::OnFingerUp.Subscribe(this, &DemoDragTile::FingerUp);
}

void DemoDragTile::OnDestroy() {
    TouchInput::OnFingerDown.Unsubscribe(this, &DemoDragTile::FingerDown);
    TouchInput::OnFingerUpdate.Unsubscribe(this, &DemoDragTile::FingerUpdate);
    TouchInput::OnFingerUp.Unsubscribe(this, &DemoDragTile::FingerUp);
}

void DemoDragTile::FingerDown(Finger& finger) {
    if (IsHeld() || !IsActiveAndEnabled()) return;
    World& world = GetWorld();
    const Camera* camera = Camera::Main(world);
    if (!camera) return;
    RayHit hit;
    if (!world.Service<Physics>().Raycast(finger.GetRay(), std::numeric_limits<float>::infinity(), LayerSet::All(), hit))
        return;
    // The ray covers all layers, so when it reports another object the tile is left alone.
    if (hit.object.Get() != &Object()) return;
    finger_ = finger.Index();
    depth_ = camera->WorldToScreenPoint(Object().Position()).z;
    // With the tile at x 2 and the finger's point at x 1.5 the grip is 0.5; moving the finger to 3
    // puts the tile at 3.5, without a jump at pick-up.
    grip_ = Object().Position() - finger.GetWorldPosition(depth_);
    world.Service<Haptics>().Play(HapticKind::LightImpact);
    world.Log().Write("DEMO: tile picked up");
}

void DemoDragTile::FingerUpdate(Finger& finger) {
    if (finger.Index() != finger_) return;
    Object().SetPosition(finger.GetWorldPosition(depth_) + grip_);
}

void DemoDragTile::FingerUp(Finger& finger) {
    if (finger.Index() != finger_) return;
    finger_ = -1;
    Vec3 p = Object().Position();
    char where[64];
    std::snprintf(where, sizeof where, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    GetWorld().Service<Haptics>().Play(HapticKind::MediumImpact);
    GetWorld().Log().Write(std::string("DEMO: tile dropped at ") + where);
}
