// CameraFollow - measures the offset, frees the camera from its parent and eases it after every move.
#include "run/CameraFollow.h"

#include <limits>

#include "platform/anim/Motion.h"
#include "platform/content/SettingError.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "run/Movement.h"
#include "run/PlatformJump.h"

namespace {
constexpr float kCalmHeightSmoothing = 3;  // of followSmoothing, for the height with reduced motion
}  // namespace

void CameraFollow::Fields(FieldVisitor& v) {
    v.Field("cam", cam, {.tooltip = "The camera object that is moved"});
    v.Field("toFollow", toFollow, {.tooltip = "The object whose distance to the camera at start gives the offset"});
    v.Field("offset", offset, {.tooltip = "Camera position minus followed position, in world axes"});
    v.Field("getOffsetOnStart", getOffsetOnStart,
            {.tooltip = "Take the offset from the scene at start instead of the value above"});
    v.Field("followSmoothing", followSmoothing, {.tooltip = "Smoothing time of the easing, in seconds"});
    v.Field("followAfterFall", followAfterFall,
            {.tooltip = "Seconds the camera keeps following the runner once it falls (0: it stops with the run)"});
}

void CameraFollow::OnSettingsLoaded(const ComponentRegistry&) {
    if (!cam.IsSet()) throw SettingError("cam", "name the camera object that follows the runner");
    if (getOffsetOnStart && !toFollow.IsSet())
        throw SettingError("toFollow", "name the object the offset is measured from, or set getOffsetOnStart to false");
}

void CameraFollow::OnStart() {
    SceneObject* camera = cam.Get();
    const SceneObject* followed = toFollow.Get();
    if (getOffsetOnStart && camera && followed) offset = camera->Position() - followed->Position();
    // Whatever carried the camera must no longer move it.
    if (camera) camera->SetParent(nullptr, true);
    Movement::OnMoveLate.Subscribe(this, &CameraFollow::Movement_OnMoveLate);
    PlatformJump::OnJumpStart.Subscribe(this, &CameraFollow::PlatformJump_OnJumpStart);
}

void CameraFollow::OnDestroy() {
    Movement::OnMoveLate.Unsubscribe(this, &CameraFollow::Movement_OnMoveLate);
    PlatformJump::OnJumpStart.Unsubscribe(this, &CameraFollow::PlatformJump_OnJumpStart);
}

void CameraFollow::Movement_OnMoveLate(SceneObject& obj) {
    followed_ = obj.Handle();
    EaseToward(obj);
}

// A jump that starts after the run has ended is a fall.
void CameraFollow::PlatformJump_OnJumpStart() {
    if (!Movement::IsAlive.In(GetWorld()) && followAfterFall > 0) fallLeft_ = followAfterFall;
}

void CameraFollow::OnUpdate() {
    if (fallLeft_ <= 0) return;
    fallLeft_ -= GetWorld().GetTime().DeltaTime();
    if (const SceneObject* obj = followed_.Get()) EaseToward(*obj);
}

void CameraFollow::EaseToward(const SceneObject& obj) {
    SceneObject* camera = cam.Get();
    if (!camera) return;
    const Vec3 current = camera->Position();
    const Vec3 target = obj.Position() + offset;
    const float dt = GetWorld().GetTime().DeltaTime();
    constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    float heightSpeed = speed.y;
    Vec3 next = Mathf::SmoothDamp(current, target, speed, followSmoothing, kNoLimit, dt);
    // With reduced motion the camera rises and sinks slowly over climbs and jumps (a steadier picture);
    // it still follows along and across the course as it always does.
    if (GetWorld().Service<Motion>().Reduced()) {
        next.y = Mathf::SmoothDamp(current.y, target.y, heightSpeed, followSmoothing * kCalmHeightSmoothing, kNoLimit, dt);
        speed.y = heightSpeed;
    }
    camera->SetPosition(next);
}
