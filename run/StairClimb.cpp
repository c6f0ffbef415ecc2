// StairClimb - the step check before each move, and the climb along its curve onto the step.
#include "run/StairClimb.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/SettingError.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "run/CurveFollow.h"
#include "run/Movement.h"


// Probes for a step before each move of the runner and starts the climb when one is found.
// Movement's early event leads to probe 1; its hit leads to probe 2, whose own event brings the
// landing point to StepCheck_OnRay2Hit. That handler starts the sequence from ClimbStep, which
// leaves the motion to FollowCurve. The runner passes between the two handlers through
// climbCheck.ray2data.originTransform.
void StairClimb::Fields(FieldVisitor& v) {
    v.Field("climbCheck", climbCheck,
            {.tooltip = "Probe 1 finds a step ahead along the ground's slope; probe 2, cast straight down from "
                        "its offset, finds the landing point on top of the step"});
    v.Field("climbSpeed", climbSpeed,
            {.tooltip = "Curve progress per second: a climb lasts about 1 / climbSpeed seconds. Above 0.",
             .header = "Climb Settings"});
    // With the landing point 2 units ahead and 1 up, a progress of 0.1 puts the control point 0.2
    // ahead and 0.1 up, before the offset is added.
    v.Field("cp1_progress", cp1_progress,
            {.tooltip = "Where the first control point lies on the line from start (0) to landing point (1)",
             .hasRange = true, .rangeMin = 0, .rangeMax = 1});
    v.Field("cp1_offset", cp1_offset, {.tooltip = "Added to the first control point, in world axes"});
    v.Field("cp2_progress", cp2_progress,
            {.tooltip = "Where the second control point lies on the line from start (0) to landing point (1)",
             .hasRange = true, .rangeMin = 0, .rangeMax = 1});
    v.Field("cp2_offset", cp2_offset, {.tooltip = "Added to the second control point, in world axes"});
}

void StairClimb::OnSettingsLoaded(const ComponentRegistry&) {
    climbCheck.CheckSettings("climbCheck");
    // Written as a negation so that NaN is refused along with 0 and negative speeds.
    if (!(climbSpeed > 0))
        throw SettingError("climbSpeed", "must be above 0 (a climb lasts about 1 / climbSpeed seconds), got " +
                                 std::to_string(climbSpeed));
}

void StairClimb::OnStart() {
    Movement::OnMoveEarly.Subscribe(this, &StairClimb::Movement_OnMoveEarly);
    climbCheck.OnRay2Hit.Subscribe(this, &StairClimb::StepCheck_OnRay2Hit);
}

void StairClimb::OnDestroy() {
    // OnMoveEarly is static and outlives this component, so the subscription must end with it.
    Movement::OnMoveEarly.Unsubscribe(this, &StairClimb::Movement_OnMoveEarly);
    climbCheck.OnRay2Hit.Unsubscribe(this, &StairClimb::StepCheck_OnRay2Hit);
}

void StairClimb::Movement_OnMoveEarly(SceneObject& obj) {
    World& world = GetWorld();
    // No probing for a dead runner, during a climb, where a second curve would compete for the
    // same runner, or in mid-jump, where the jump has control.
    if (!Movement::IsAlive.In(world) || climbing || Movement::CurrentState(world) == Movement::MoveState::Jumping) return;

    const Vec3 d = Movement::SlopedForward(world, obj);
    // Without a step ahead the second probe is not cast.
    if (!climbCheck.Ray1Hit(world, obj.Position(), d, obj.Right(), obj.Up(), obj.Forward(), hits_)) return;

    // The landing handler takes the climber from here; a hit starts the climb inside this call.
    climbCheck.ray2data.originTransform = obj.Handle();
    // Must follow the store of originTransform, because StepCheck_OnRay2Hit reads it during this
    // call.
    climbCheck.Ray2Hit(world, obj.Position(), Vec3::Down(), obj.Right(), obj.Up(), obj.Forward(), hits_);
}

void StairClimb::StepCheck_OnRay2Hit(RayHit hit) {
    StartSequence(ClimbStep(climbCheck.ray2data.originTransform, hit.point));
}

FrameSequence StairClimb::ClimbStep(ObjectRef climber, Vec3 landPoint) {
    // At the default climbSpeed of 2 the climb lasts about half a second. The flag passed as
    // active is the one Movement_OnMoveEarly tests before it probes.
    const CurveMove move{.owner = "StairClimb", .speedName = "climbSpeed", .noun = "climb", .traceEvent = "run_climb",
                         .state = Movement::MoveState::Climbing, .onStart = OnClimbStart, .onEnd = OnClimbEnd,
                         .speed = climbSpeed, .active = climbing};
    return FollowCurve(*this, move, std::move(climber), landPoint, cp1_progress, cp1_offset, cp2_progress, cp2_offset);
}
