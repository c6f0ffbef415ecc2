// Movement - carries the runner through a run level: every frame of play it turns its rotate target and
// moves its move target, by itself or by the finger's drag, and plants the moved object on the ground.
//
// It also holds the run-wide state that the run's components share (CurrentState, IsAlive, SlopeCheck),
// always that of the last mover created in the same world, and raises the move and rotate events around
// its two steps.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "morestuff/Raycheck.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldEvent.h"
#include "platform/core/WorldInstance.h"
#include "platform/core/WorldLocal.h"
#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"

class ComponentRegistry;
class Finger;
class SceneObject;

class Movement : public Component {
public:
    // The runner's state, shared by the whole run.
    enum class MoveState : std::int32_t {
        Walking = 0,   // on the ground: the mover plants the runner
        Climbing = 1,  // a step climb is under way
        Jumping = 2,   // a jump (or a fall) is under way
    };
    // Where a step comes from.
    enum class MoveType : std::int32_t {
        FingerUpdateX = 0,
        FingerUpdateInverseX = 1,
        FingerUpdateY = 2,
        FingerUpdateInverseY = 3,
        Automatic = 4,  // no finger: a constant speed every frame
    };
    // The direction of a step or the axis of a turn (see GetAffectedAxis).
    enum class AffectedAxis : std::int32_t {
        WorldX = 0,
        WorldY = 1,
        WorldZ = 2,
        LocalX = 3,  // the mover's own object's right axis
        LocalY = 4,
        LocalZ = 5,
        SlopedForward = 6,  // the ground's slope under the stepped object, from the slope probe pair
    };

    // Raised by the move step before and after it moves; the argument is the moved object.
    static inline WorldEvent<SceneObject&> OnMoveEarly;
    static inline WorldEvent<SceneObject&> OnMoveLate;
    // Raised by the rotate step before and after it turns; the argument is the rotated object.
    static inline WorldEvent<SceneObject&> OnRotateEarly;
    static inline WorldEvent<SceneObject&> OnRotateLate;

    // True while the world's runner may move: set by the creation of a mover, cleared by a fall, a
    // trap or the finish. False until the world's first mover is created.
    static inline WorldLocal<bool> IsAlive{false};
    // The current mover's state. Without a live mover it reads Walking and a write changes nothing.
    static MoveState CurrentState(World& world);
    static void SetCurrentState(World& world, MoveState state);
    // A copy of the current mover's slope probe pair, subscribers included (empty without a mover).
    static Orvane::MoreStuff::Raycheck SlopeCheck(World& world);
    // MorePhysx::GetSlopedForward of `obj` with SlopeCheck(world), copying the pair only when its
    // casts can matter (see MorePhysx::OnlyForward).
    static Vec3 SlopedForward(World& world, const SceneObject& obj);

    // --- Settings ---------------------------------------------------------------------------------
    Orvane::MoreStuff::Raycheck slopeCheck;  // probe 1: ground probe of planting; 1 and 2: the slope
    bool doMove = false;
    ObjectRef moveTarget;  // none: the mover's own object
    float runSpeed = 5;    // units per second (Automatic), or the factor on the finger's drag
    MoveType moveType = MoveType::FingerUpdateX;
    AffectedAxis moveAxis = AffectedAxis::WorldX;
    bool invertMoveAxis = false;
    bool plantY = false;
    float plantYoffset = 0.5f;  // height above the ground point at which the object is planted
    float plantYbuffer = 0.1f;  // band above the planted height left alone
    ObjectRef rotateTarget;     // none: the mover's own object
    float rotateSpeed = 1;      // degrees per second (Automatic), or the factor on the finger's drag
    bool doRotate = false;
    ObjectRef rotateCenter;  // none: the rotated object turns about its own position
    MoveType rotationType = MoveType::FingerUpdateX;
    AffectedAxis rotationAxis = AffectedAxis::WorldX;
    bool invertRotationAxis = false;
    bool randomlyInvertRotationAxis = false;

    void Fields(FieldVisitor& v) override;
    // Refuses slope probe settings outside their model (a negative multiRaySteps).
    void OnSettingsLoaded(const ComponentRegistry&) override;
    // Becomes the current mover, picks the moved and rotated objects, sets Walking and IsAlive.
    void OnCreate() override;
    // Listens to finger updates; tosses the coin for invertRotationAxis when asked to.
    void OnStart() override;
    // While play is on and the runner is alive: the rotate step, then the move step.
    void OnUpdate() override;
    void OnDestroy() override;

    // Takes the finger's drag for the next rotate and move steps (the last finger reported wins).
    void OnFingerUpdate(Finger& finger);
    // Stores `t` in rotateTarget. The rotated object was chosen at creation, so this does not change it.
    void SetRotateTarget(SceneObject& t);

    // The objects actually moved and rotated, chosen at creation.
    const ObjectRef& PosTarget() const { return posTarget; }
    const ObjectRef& RotTarget() const { return rotTarget; }

private:
    static inline WorldInstance<Movement> _instance;  // the current mover: set at creation, never cleared

    // Whether the level is being played (false without a level controller) and the runner is alive.
    bool MayMove() const;
    // The finger's drag along `type`; `current` for Automatic, which takes no finger input.
    static float DragOf(MoveType type, Vec2 drag, float current);

    void ReadRotate(Finger& finger);
    void ReadMove(Finger& finger);
    void DoRotate();
    void DoMove();
    // Height `targetY` is below the planted height over ground `pointY`.
    bool TargetIsLower(float pointY, float targetY) const;
    // Height `targetY` is above the planted height over ground `pointY` plus the buffer.
    bool TargetIsHigher(float pointY, float targetY) const;
    Vec3 GetAffectedAxis(AffectedAxis axis, bool invert, SceneObject& relatedTransform) const;
    // The new height of an object that is about to stand at `next`, planted on the ground probe's point.
    float PlantedHeight(Vec3 next, SceneObject& moved);

    MoveState currentState = MoveState::Walking;
    float moveSpeed = 0;  // finger input for the next move step; cleared by it
    float rotSpeed = 0;   // finger input for the next rotate step; cleared by it
    ObjectRef posTarget;
    ObjectRef rotTarget;
    std::vector<RayHit> groundHits_;  // the planting probe's hit list, kept so planting allocates nothing
};

std::span<const char* const> EnumNames(Movement::MoveState);
std::span<const char* const> EnumNames(Movement::MoveType);
std::span<const char* const> EnumNames(Movement::AffectedAxis);
