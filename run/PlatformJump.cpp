// PlatformJump - the gap check before each move, the jump along its curve, and the fall that loses.
#include "run/PlatformJump.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/SettingError.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "run/CharAnim.h"
#include "run/CurveFollow.h"
#include "run/LevelManager.h"
#include "run/Movement.h"

namespace {
}  // namespace

// Decides before each move whether the runner has ground ahead, must jump or has lost. The mover's
// early event starts the check: probe 1 ends it when it finds ground, otherwise probe 2 answers
// through its hit or miss event, and the handler starts the curve. Jumps and falls share the Jump
// sequence and differ only in their end point. The runner passes from the check to the handlers in
// ray2data.originTransform, which must be set before probe 2 is cast.
void PlatformJump::Fields(FieldVisitor& v) {
    v.Field("jumpCheck", jumpCheck,
            {.tooltip = "Probe 1 looks for ground just ahead along the runner's down axis; at an edge probe 2, "
                        "cast straight down from further ahead, looks for a landing point beyond the gap"});
    v.Field("jumpSpeed", jumpSpeed,
            {.tooltip = "Curve progress per second: a jump lasts about 1 / jumpSpeed seconds. Above 0.",
             .header = "Jump Settings"});
    v.Field("cp1_progress", cp1_progress,
            {.tooltip = "Where the first control point lies on the line from start (0) to landing point (1)",
             .hasRange = true, .rangeMin = 0, .rangeMax = 1});
    v.Field("cp1_offset", cp1_offset,
            {.tooltip = "Added to the first control point, in world axes: with both offsets zero the path is straight"});
    v.Field("cp2_progress", cp2_progress,
            {.tooltip = "Where the second control point lies on the line from start (0) to landing point (1)",
             .hasRange = true, .rangeMin = 0, .rangeMax = 1});
    v.Field("cp2_offset", cp2_offset, {.tooltip = "Added to the second control point, in world axes"});
}

void PlatformJump::OnSettingsLoaded(const ComponentRegistry&) {
    jumpCheck.CheckSettings("jumpCheck");
    // Written as a negated comparison so that NaN is refused too; jumpSpeed <= 0 would let it
    // through.
    if (!(jumpSpeed > 0))
        throw SettingError("jumpSpeed", "must be above 0 (a jump lasts about 1 / jumpSpeed seconds), got " +
                                 std::to_string(jumpSpeed));
}

void PlatformJump::OnStart() {
    // The event comes from the mover, and its argument, not this component's own object, is what
    // gets probed and moved.
    Movement::OnMoveEarly.Subscribe(this, &PlatformJump::Movement_OnMoveEarly);
    jumpCheck.OnRay2Hit.Subscribe(this, &PlatformJump::JumpCheck_OnRay2Hit);
    jumpCheck.OnRay2Miss.Subscribe(this, &PlatformJump::JumpCheck_OnRay2Miss);
}

void PlatformJump::OnDestroy() {
    Movement::OnMoveEarly.Unsubscribe(this, &PlatformJump::Movement_OnMoveEarly);
    jumpCheck.OnRay2Hit.Unsubscribe(this, &PlatformJump::JumpCheck_OnRay2Hit);
    jumpCheck.OnRay2Miss.Unsubscribe(this, &PlatformJump::JumpCheck_OnRay2Miss);
}

void PlatformJump::Movement_OnMoveEarly(SceneObject& obj) {
    World& world = GetWorld();
    // A jump under way, a climb or a lost run must not start another curve. After a miss, the
    // cleared IsAlive keeps the gap check from losing the run again.
    if (!Movement::IsAlive.In(world) || jumping || Movement::CurrentState(world) == Movement::MoveState::Climbing) return;

    // Probe 1 is raised in world height; probe 2 follows the runner's own up axis (the same while upright).
    if (jumpCheck.Ray1Hit(world, obj.Position(), -obj.Up(), obj.Right(), Vec3::Up(), obj.Forward(), hits_))
        return;

    // Both handlers take the jumper from here; one of them runs inside this call.
    jumpCheck.ray2data.originTransform = obj.Handle();
    // The result is not needed here, since the hit and miss handlers act on it. hits_ is reused
    // because nothing from probe 1 is needed any more.
    jumpCheck.Ray2Hit(world, obj.Position(), Vec3::Down(), obj.Right(), obj.Up(), obj.Forward(), hits_);
}

void PlatformJump::JumpCheck_OnRay2Hit(RayHit obj) {
    StartSequence(Jump(jumpCheck.ray2data.originTransform, obj.point));
}

void PlatformJump::JumpCheck_OnRay2Miss() {
    World& world = GetWorld();
    // Cleared before anything else, so the mover takes no further steps from the next frame on and
    // the fall's curve alone carries the runner.
    Movement::IsAlive.In(GetWorld()) = false;
    world.Service<Haptics>().Play(HapticKind::Failure);
    if (CharAnim* anim = CharAnim::Instance.In(GetWorld()).Get()) anim->Fall();

    const ObjectRef jumper = jumpCheck.ray2data.originTransform;
    if (world.GetTrace().Enabled())
        world.GetTrace().Emit("run_fall", {{"runner", jumper.IsAlive() ? jumper->Name() : ""}});
    // The end point lies straight below the runner: with a probe length of 5 it is 5 + 10 = 15
    // units down. A runner already destroyed gets no fall, but the lose panel still follows.
    if (const SceneObject* j = jumper.Get())
        StartSequence(Jump(jumper, j->Position() + Vec3::Down() * (jumpCheck.ray2data.length + FALL_EXTRA_DEPTH)));
    // Runs beside the fall and does not wait for it: the panel comes after LOSE_DELAY, however
    // long the curve takes at jumpSpeed.
    StartSequence(ShowLoseDelay());
}

FrameSequence PlatformJump::Jump(ObjectRef jumper, Vec3 landPoint) {
    const CurveMove move{.owner = "PlatformJump", .speedName = "jumpSpeed", .noun = "jump", .traceEvent = "run_jump",
                         .state = Movement::MoveState::Jumping, .onStart = OnJumpStart, .onEnd = OnJumpEnd,
                         .speed = jumpSpeed, .active = jumping, .landingHapticFirst = true};
    return FollowCurve(*this, move, std::move(jumper), landPoint, cp1_progress, cp1_offset, cp2_progress, cp2_offset);
}

FrameSequence PlatformJump::ShowLoseDelay() {
    // The level controller is looked up only after the wait, as it may have gone in the meantime.
    co_await WaitSeconds{LOSE_DELAY};
    // A run level may play without a level controller (a test course): then no panel follows.
    if (LevelManager* level = LevelManager::Instance.In(GetWorld()).Get()) level->ShowLose();
}
