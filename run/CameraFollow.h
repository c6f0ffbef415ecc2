// CameraFollow - keeps the camera at a fixed offset from the runner, easing after it every time the
// mover has moved; it never turns the camera. With followAfterFall above 0 it goes on easing after the
// runner for that many seconds once the runner falls, so the player sees the fall instead of the runner
// vanishing off the bottom of a still picture.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

class ComponentRegistry;
class SceneObject;

class CameraFollow : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    ObjectRef cam;       // the camera object that is moved
    ObjectRef toFollow;  // only measures the offset at start; play follows the object the mover moved
    Vec3 offset;         // camera position minus followed position, world axes
    bool getOffsetOnStart = true;
    float followSmoothing = 0.5f;  // smoothing time of the easing, seconds
    float followAfterFall = 0;     // seconds the camera keeps following a falling runner

    // The easing's velocity, carried from one move to the next; not a setting.
    Vec3 speed;

    void Fields(FieldVisitor& v) override;
    // Refuses a scene without a camera, or one that asks to measure the offset from nothing.
    void OnSettingsLoaded(const ComponentRegistry&) override;
    // Measures the offset when asked to, detaches the camera keeping its placement, listens to moves.
    void OnStart() override;
    void OnDestroy() override;
    // Follows a falling runner while followAfterFall lasts.
    void OnUpdate() override;

private:
    void PlatformJump_OnJumpStart();
    // One frame of easing toward `obj` plus the offset.
    void EaseToward(const SceneObject& obj);

    ObjectRef followed_;     // the object the mover moved last
    float fallLeft_ = 0;     // seconds of following a fall still to go

    // Eases the camera toward the moved object plus the offset, by one frame's time.
    void Movement_OnMoveLate(SceneObject& obj);
};
