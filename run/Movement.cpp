// Movement - the runner's rotate and move steps, finger input, ground planting and the shared run state.
#include "run/Movement.h"

#include <vector>

#include "morestuff/MorePhysx.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Finger.h"
#include "platform/input/TouchInput.h"
#include "platform/math/Mathf.h"
#include "run/LevelManager.h"

using Orvane::MoreStuff::MorePhysx;
using Orvane::MoreStuff::Raycheck;

namespace {
}  // namespace

// Turns finger drags, or a constant speed, into one rotate step and one move step per frame.
// OnFingerUpdate only stores the drag in rotSpeed and moveSpeed; the next OnUpdate uses and clears
// it, so input and motion meet in those two fields. Each step raises an early event, applies its
// change and raises a late event, and an early handler may even destroy the object being stepped.
// The static functions reach the same state through _instance, which OnCreate sets, so before that
// they give only defaults.
std::span<const char* const> EnumNames(Movement::MoveState) {
    // The returned span only points at this array, so it has to be static: a plain local would be
    // gone once the function returns.
    static constexpr const char* kNames[] = {"Walking", "Climbing", "Jumping"};
    return kNames;
}

std::span<const char* const> EnumNames(Movement::MoveType) {
    // The names stand in the enum's numeric order, so index 4 is Automatic = 4. A new value needs
    // its name at the matching place.
    static constexpr const char* kNames[] = {"FingerUpdateX", "FingerUpdateInverseX", "FingerUpdateY",
                                             "FingerUpdateInverseY", "Automatic"};
    return kNames;
}

std::span<const char* const> EnumNames(Movement::AffectedAxis) {
    static constexpr const char* kNames[] = {"WorldX", "WorldY", "WorldZ", "LocalX",
                                             "LocalY", "LocalZ", "SlopedForward"};
    return kNames;
}

// --- Shared run state ------------------------------------------------------------------------------

Movement::MoveState Movement::CurrentState(World& world) {
    // Resolved anew on each call, since _instance is never cleared and its mover may have been
    // destroyed.
    const Movement* mover = _instance.In(world).Get();
    return mover ? mover->currentState : MoveState::Walking;
}

void Movement::SetCurrentState(World& world, MoveState state) {
    if (Movement* mover = _instance.In(world).Get()) mover->currentState = state;
}

Raycheck Movement::SlopeCheck(World& world) {
    const Movement* mover = _instance.In(world).Get();
    return mover ? mover->slopeCheck : Raycheck{};
}

Vec3 Movement::SlopedForward(World& world, const SceneObject& obj) {
    // An empty pair that lives on, so that check can be a reference in both cases and no Raycheck
    // with its subscribers is copied.
    static const Raycheck kNone;  // what SlopeCheck gives without a mover
    const Movement* mover = _instance.In(world).Get();
    const Raycheck& check = mover ? mover->slopeCheck : kNone;
    if (MorePhysx::OnlyForward(check)) return obj.Forward();
    return MorePhysx::GetSlopedForward(check, obj);
}

// --- Lifecycle -------------------------------------------------------------------------------------

void Movement::Fields(FieldVisitor& v) {
    v.Field("slopeCheck", slopeCheck,
            {.tooltip = "Probe 1 plants the moved object on the ground; probes 1 and 2 give the slope of SlopedForward"});
    v.Field("doMove", doMove, {.tooltip = "Whether the move step runs at all", .header = "Move"});
    v.Field("moveTarget", moveTarget, {.tooltip = "Target to move. If null, moves self."});
    v.Field("runSpeed", runSpeed,
            {.tooltip = "Units per second when Automatic, otherwise the factor on the finger's drag"});
    v.Field("moveType", moveType, {.tooltip = "Source of the move step"});
    v.Field("moveAxis", moveAxis, {.tooltip = "Direction of the move step"});
    v.Field("invertMoveAxis", invertMoveAxis, {.tooltip = "Move against the axis"});
    v.Field("plantY", plantY, {.tooltip = "Keep the moved object on the ground while walking"});
    v.Field("plantYoffset", plantYoffset, {.tooltip = "Height above the ground point at which the object is planted"});
    v.Field("plantYbuffer", plantYbuffer,
            {.tooltip = "Band above the planted height within which the object's height is left alone"});
    v.Field("rotateTarget", rotateTarget, {.tooltip = "Target to rotate. If null, rotates self.", .header = "Rotate"});
    v.Field("rotateSpeed", rotateSpeed,
            {.tooltip = "Degrees per second when Automatic, otherwise the factor on the finger's drag"});
    v.Field("doRotate", doRotate, {.tooltip = "Whether the rotate step runs at all"});
    v.Field("rotateCenter", rotateCenter, {.tooltip = "Pivot of the rotation. If null, the rotated object's own position."});
    v.Field("rotationType", rotationType, {.tooltip = "Source of the rotate step"});
    v.Field("rotationAxis", rotationAxis, {.tooltip = "Axis of the rotation"});
    v.Field("invertRotationAxis", invertRotationAxis, {.tooltip = "Rotate about the reversed axis"});
    v.Field("randomlyInvertRotationAxis", randomlyInvertRotationAxis,
            {.tooltip = "Decide invertRotationAxis by a coin toss before the first frame"});
}

void Movement::OnSettingsLoaded(const ComponentRegistry&) { slopeCheck.CheckSettings("slopeCheck"); }

void Movement::OnCreate() {
    // A mover created later in the same world takes over here, and the static functions then read
    // that one.
    _instance = RefTo<Movement>();
    rotTarget = rotateTarget.IsAlive() ? rotateTarget : Object().Handle();
    // Needs rotTarget, so it must follow the line above. It fills the setting itself: with no
    // pivot given, the object becomes its own pivot and turns in place.
    if (!rotateCenter.IsAlive()) rotateCenter = rotTarget;
    posTarget = moveTarget.IsAlive() ? moveTarget : Object().Handle();
    currentState = MoveState::Walking;
    IsAlive.In(GetWorld()) = true;
}

void Movement::OnStart() {
    TouchInput::OnFingerUpdate.Subscribe(this, &Movement::OnFingerUpdate);
    // The toss replaces the loaded invertRotationAxis instead of flipping it, so the loaded value
    // has no effect when this is on.
    if (randomlyInvertRotationAxis) invertRotationAxis = GetWorld().GetRandom().Range(0, 2) == 1;
}

// Must name the same object and method as the Subscribe in OnStart, or the event would keep
// calling a destroyed mover.
void Movement::OnDestroy() { TouchInput::OnFingerUpdate.Unsubscribe(this, &Movement::OnFingerUpdate); }

void Movement::SetRotateTarget(SceneObject& t) { rotateTarget = t.Handle(); }

// --- Finger input ----------------------------------------------------------------------------------

bool Movement::MayMove() const {
    const LevelManager* level = LevelManager::Instance.In(GetWorld()).Get();
    return level && level->IsPlaying && IsAlive.In(GetWorld());
}

// Picks one signed component of the drag: for (3, -2), FingerUpdateX gives 3 and
// FingerUpdateInverseY gives 2. Automatic hands back the stored value, so the caller's assignment
// changes nothing.
float Movement::DragOf(MoveType type, Vec2 drag, float current) {
    switch (type) {
        case MoveType::FingerUpdateX: return drag.x;
        case MoveType::FingerUpdateInverseX: return -drag.x;
        case MoveType::FingerUpdateY: return drag.y;
        case MoveType::FingerUpdateInverseY: return -drag.y;
        case MoveType::Automatic: return current;
    }
    return current;
}

void Movement::OnFingerUpdate(Finger& finger) {
    // Drags reported while play is off are dropped, not saved up for the moment it starts.
    if (!MayMove()) return;
    ReadRotate(finger);
    ReadMove(finger);
}

void Movement::ReadRotate(Finger& finger) {
    if (!doRotate) return;
    // Assigned, not added: two updates of 4 and then 1 before a frame leave 1.
    rotSpeed = DragOf(rotationType, finger.ScaledDelta(), rotSpeed);
}

void Movement::ReadMove(Finger& finger) {
    if (!doMove) return;
    moveSpeed = DragOf(moveType, finger.ScaledDelta(), moveSpeed);
}

// --- Frame steps -----------------------------------------------------------------------------------

void Movement::OnUpdate() {
    if (!MayMove()) return;
    // Turning comes first, so the move step reads its local or sloped axis after this frame's
    // turn.
    DoRotate();
    DoMove();
}

void Movement::DoRotate() {
    if (!doRotate) return;
    SceneObject* turned = rotTarget.Get();
    if (!turned) return;  // the rotated object was destroyed: nothing left to turn
    // Taken before the early event, so a handler that turns the object does not change the axis of
    // this step.
    const Vec3 axis = GetAffectedAxis(rotationAxis, invertRotationAxis, *turned);
    OnRotateEarly.Raise(GetWorld(), *turned);
    // A handler may have destroyed the object, and turned is a raw pointer, so it has to be
    // checked again before use.
    if (!rotTarget.IsAlive()) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    float degrees = rotateSpeed * dt;
    if (rotationType != MoveType::Automatic) {
        // Without a drag the step ends here, after OnRotateEarly but before OnRotateLate, so
        // handlers can't count on the two coming in pairs.
        if (Mathf::Approximately(rotSpeed, 0)) return;
        // A drag of 20 with rotateSpeed 3 and a frame of 0.02 s turns the object by 20 * 3 * 0.02
        // = 1.2 degrees.
        degrees = rotSpeed * rotateSpeed * dt;
    }
    // A pivot destroyed since creation leaves the object turning about its own position.
    const SceneObject* pivot = rotateCenter.Get();
    turned->RotateAround(pivot ? pivot->Position() : turned->Position(), axis, degrees);
    // Each drag counts for one step. Left in place, it would keep the object turning after the
    // finger stops reporting.
    if (rotationType != MoveType::Automatic) rotSpeed = 0;
    OnRotateLate.Raise(GetWorld(), *turned);
}

void Movement::DoMove() {
    if (!doMove) return;
    SceneObject* moved = posTarget.Get();
    if (!moved) return;  // the moved object was destroyed: nothing left to move
    const Vec3 axis = GetAffectedAxis(moveAxis, invertMoveAxis, *moved);
    OnMoveEarly.Raise(GetWorld(), *moved);
    // Asks whether the object still exists, not whether the run's IsAlive flag is set. A handler
    // that clears that flag stops the steps from the next frame on, not this one.
    if (!posTarget.IsAlive()) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    float step = runSpeed * dt;
    if (moveType != MoveType::Automatic) {
        // As in DoRotate, no drag means no OnMoveLate, and no planting either: an object driven by
        // the finger keeps its height while the finger rests.
        if (Mathf::Approximately(moveSpeed, 0)) return;
        step = moveSpeed * runSpeed * dt;
    }
    // The position is read after the early event, so a shift made by a handler is kept and the
    // step is added to it.
    Vec3 next = moved->Position() + axis * step;
    // The state is also read after the early event: a handler that sets Jumping or Climbing there
    // already keeps this frame's step from being planted.
    if (plantY && currentState == MoveState::Walking) next.y = PlantedHeight(next, *moved);
    moved->SetPosition(next);
    if (moveType != MoveType::Automatic) moveSpeed = 0;
    OnMoveLate.Raise(GetWorld(), *moved);
}

//     probe origin = next + offset (x along the runner's right, y world up, z along its forward)
//          |
//          v   ground point g
//   -------*----------------   next.y below g + plantYoffset: raised onto it
//                              next.y above g + plantYoffset + plantYbuffer: lowered onto it
//                              in between: left alone
float Movement::PlantedHeight(Vec3 next, SceneObject& moved) {
    std::vector<RayHit>& hits = groundHits_;
    // Cast from where the object is about to stand, not from where it is, so its height fits the
    // ground under the new place.
    slopeCheck.Ray1Hit(GetWorld(), next, Vec3::Down(), moved.Right(), Vec3::Up(), moved.Forward(), hits);
    // The flag is not consulted: a probe that found nothing leaves entry 0 empty, which counts as ground
    // at height 0. A fan of no rays has no entry at all and counts the same.
    const float ground = hits.empty() ? 0.0f : hits.front().point.y;
    // With ground 2, plantYoffset 0.5 and plantYbuffer 0.1 the free band runs from 2.5 to 2.6:
    // 2.55 stays, while 2.4 and 2.7 both become 2.5. The buffer lies only above the planted
    // height.
    if (TargetIsLower(ground, next.y) || TargetIsHigher(ground, next.y)) return ground + plantYoffset;
    return next.y;
}

bool Movement::TargetIsLower(float pointY, float targetY) const { return pointY + plantYoffset > targetY; }

bool Movement::TargetIsHigher(float pointY, float targetY) const {
    return pointY + plantYoffset + plantYbuffer < targetY;
}

// relatedTransform matters only for SlopedForward; the world and local axes ignore it.
Vec3 Movement::GetAffectedAxis(AffectedAxis axis, bool invert, SceneObject& relatedTransform) const {
    Vec3 a;
    switch (axis) {
        case AffectedAxis::WorldX: a = Vec3::Right(); break;
        case AffectedAxis::WorldY: a = Vec3::Up(); break;
        case AffectedAxis::WorldZ: a = Vec3::Forward(); break;
        // The local axes are the mover's own, even when it moves or turns another object.
        case AffectedAxis::LocalX: a = Object().Right(); break;
        case AffectedAxis::LocalY: a = Object().Up(); break;
        case AffectedAxis::LocalZ: a = Object().Forward(); break;
        case AffectedAxis::SlopedForward:
            a = MorePhysx::OnlyForward(slopeCheck) ? relatedTransform.Forward()
                                                   : MorePhysx::GetSlopedForward(slopeCheck, relatedTransform);
            break;
        // A value outside the enum gives a zero axis, so a move step adds nothing to the position,
        // though planting may still change the height.
        default: return Vec3{};
    }
    return invert ? -a : a;
}
