// PlatformJump - carries the runner over gaps: before every move it probes for ground just ahead, and
// at an edge it looks for a landing point beyond the gap and jumps there along a cubic Bezier curve; with
// nothing to land on the runner falls and the run is lost. The run's state is Jumping meanwhile.
#pragma once

#include <vector>

#include "morestuff/Raycheck.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldEvent.h"
#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"

class ComponentRegistry;
class SceneObject;

class PlatformJump : public Component {
public:
    // A jump or a fall begins (raised before the state becomes Jumping) / has ended (raised before the
    // state returns to Walking).
    static inline WorldEvent<> OnJumpStart;
    static inline WorldEvent<> OnJumpEnd;

    // Seconds from a missed landing to the lose panel.
    static constexpr float LOSE_DELAY = 1.5f;
    // How far below the landing probe's reach a fall takes the runner.
    static constexpr float FALL_EXTRA_DEPTH = 10;

    // --- Settings ---------------------------------------------------------------------------------
    Orvane::MoreStuff::Raycheck jumpCheck;  // probe 1 looks for ground ahead, probe 2 for a landing point
    float jumpSpeed = 2;                    // curve progress per second; above 0
    float cp1_progress = 0.1f;              // first control point's place on the start-landing line, 0..1
    Vec3 cp1_offset;                        // added to the first control point, world axes
    float cp2_progress = 0.9f;
    Vec3 cp2_offset;

    // --- Run-time state ---------------------------------------------------------------------------
    bool jumping = false;  // from the first step of a jump or fall until its last

    void Fields(FieldVisitor& v) override;
    // Refuses a jumpSpeed of 0 or less (the jump would never end) and probe settings outside their model.
    void OnSettingsLoaded(const ComponentRegistry&) override;
    // Listens to the runner's early move and to its own landing probe's hit and miss.
    void OnStart() override;
    void OnDestroy() override;

    // The gap check, before every move of the runner `obj`.
    void Movement_OnMoveEarly(SceneObject& obj);
    // The landing probe hit: jumps the runner stored in ray2data.originTransform onto the hit point.
    void JumpCheck_OnRay2Hit(RayHit obj);
    // The landing probe found nothing: the run is lost and the runner falls.
    void JumpCheck_OnRay2Miss();
    // The jump (or fall) of `jumper` to `landPoint`; started on this component, which owns it.
    FrameSequence Jump(ObjectRef jumper, Vec3 landPoint);
    // Shows the lose panel LOSE_DELAY seconds later.
    FrameSequence ShowLoseDelay();

private:
    std::vector<RayHit> hits_;  // the probes' hit list, kept so a frame's probes allocate nothing
};
