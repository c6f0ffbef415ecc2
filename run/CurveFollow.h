// CurveFollow - the move along a curve that a step climb and a gap jump share. It raises the move's
// start signal, sets the run's state, plays a light haptic and writes a trace line; then every frame
// it advances the curve's progress by speed x frame time and places the mover on the curve; at the end
// the mover stands on the landing point, a medium haptic plays, the end signal is raised and the state
// returns to Walking. A mover destroyed meanwhile is no longer moved, but the move still ends as usual,
// so the run's state and the animation's "jump" are put back.
#pragma once

#include "platform/core/FrameSequence.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldEvent.h"
#include "platform/math/Vec.h"
#include "run/CurvePath.h"
#include "run/Movement.h"

class Component;

// What differs between a climb and a jump. The references point into the owning component, which
// owns the sequence and outlives it.
struct CurveMove {
    const char* owner;        // the component's type, for the log line ("StairClimb")
    const char* speedName;    // its speed setting, for the log line ("climbSpeed")
    const char* noun;         // "climb" or "jump"
    const char* traceEvent;   // "run_climb"
    Movement::MoveState state;
    const WorldEvent<>& onStart;
    const WorldEvent<>& onEnd;
    const float& speed;       // curve progress per second, read every frame
    bool& active;             // true from the first step until the last
    // Whether the landing haptic plays before the mover is placed on the landing point (a jump) or
    // after it (a climb).
    bool landingHapticFirst = false;
};

// Carries `mover` from where it stands to `landPoint` along the curve the control point settings
// give, as `move` describes; the sequence is started on `owner`, which owns it.
FrameSequence FollowCurve(Component& owner, CurveMove move, ObjectRef mover, Vec3 landPoint, float cp1Progress,
                          Vec3 cp1Offset, float cp2Progress, Vec3 cp2Offset);
