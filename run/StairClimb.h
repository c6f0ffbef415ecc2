// StairClimb - lifts the runner onto a step in its way: before every move it probes ahead along the
// ground's slope, and when a step is there it finds the landing point on top and carries the runner to
// it along a cubic Bezier curve, with the run's state Climbing while the climb lasts.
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

class StairClimb : public Component {
public:
    // A climb begins (raised before the state becomes Climbing) / has ended (the climber stands on the
    // step; raised before the state returns to Walking).
    static inline WorldEvent<> OnClimbStart;
    static inline WorldEvent<> OnClimbEnd;

    // --- Settings ---------------------------------------------------------------------------------
    Orvane::MoreStuff::Raycheck climbCheck;  // probe 1 finds a step ahead, probe 2 the landing point on it
    float climbSpeed = 2;                    // curve progress per second; above 0
    float cp1_progress = 0.1f;               // first control point's place on the start-landing line, 0..1
    Vec3 cp1_offset;                         // added to the first control point, world axes
    float cp2_progress = 0.9f;
    Vec3 cp2_offset;

    // --- Run-time state ---------------------------------------------------------------------------
    bool climbing = false;  // from the first step of a climb until its last

    void Fields(FieldVisitor& v) override;
    // Refuses a climbSpeed of 0 or less (the climb would never end) and probe settings outside their model.
    void OnSettingsLoaded(const ComponentRegistry&) override;
    // Listens to the runner's early move and to its own landing probe.
    void OnStart() override;
    void OnDestroy() override;

    // The step check, before every move of the runner `obj`.
    void Movement_OnMoveEarly(SceneObject& obj);
    // The landing probe hit: climbs the runner stored in ray2data.originTransform onto the hit point.
    void StepCheck_OnRay2Hit(RayHit hit);
    // The climb of `climber` onto `landPoint`; started on this component, which owns it.
    FrameSequence ClimbStep(ObjectRef climber, Vec3 landPoint);

private:
    std::vector<RayHit> hits_;  // the probes' hit list, kept so a frame's probes allocate nothing
};
