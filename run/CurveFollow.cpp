// CurveFollow - the shared curve step of climbs and jumps.
#include "run/CurveFollow.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"

// Plays one climb or jump as a coroutine: the path is fixed once from where the mover stands, then
// each pass of the loop advances progress, places the mover and waits a frame. `move` is a copy,
// but its speed, events and active flag still refer to the owner's own members.
FrameSequence FollowCurve(Component& owner, CurveMove move, ObjectRef mover, Vec3 landPoint, float cp1Progress,
                          Vec3 cp1Offset, float cp2Progress, Vec3 cp2Offset) {
    World& world = owner.GetWorld();
    move.active = true;
    move.onStart.Raise(world);
    Movement::SetCurrentState(world, move.state);

    const Vec3 from = mover.IsAlive() ? mover->Position() : landPoint;
    const CurvePath path = CurvePath::Between(from, landPoint, cp1Progress, cp1Offset, cp2Progress, cp2Offset);
    float t = 0;
    world.Service<Haptics>().Play(HapticKind::LightImpact);
    if (world.GetTrace().Enabled())
        world.GetTrace().Emit(move.traceEvent,
                              {{"from", {from.x, from.y, from.z}}, {"to", {landPoint.x, landPoint.y, landPoint.z}}});

    while (t < 1) {
        // Zero would keep the loop running forever and a negative speed would run the curve
        // backwards; the negated test catches NaN too.
        if (!(move.speed > 0)) {
            // Only a speed changed at play time gets here (content with one is refused): end now.
            world.Log().Write(std::string("RUN: ") + move.owner + " on '" + owner.Object().Name() + "': " +
                              move.speedName + " " + std::to_string(move.speed) + " is not above 0; the " + move.noun +
                              " ends at once");
            break;
        }
        // At speed 4 and 0.1 s frames, t goes 0.4, 0.8, 1.2: the last step overshoots, and the
        // placement after the loop puts the mover exactly on the end.
        t += move.speed * world.GetTime().DeltaTime();
        if (SceneObject* m = mover.Get()) m->SetPosition(path.At(t));
        co_await NextFrame{};
    }

    if (move.landingHapticFirst) world.Service<Haptics>().Play(HapticKind::MediumImpact);
    if (SceneObject* m = mover.Get()) m->SetPosition(path.end);
    if (!move.landingHapticFirst) world.Service<Haptics>().Play(HapticKind::MediumImpact);
    // Raised before the flag and state change, so a handler it runs still finds the move active.
    move.onEnd.Raise(world);
    move.active = false;
    Movement::SetCurrentState(world, Movement::MoveState::Walking);
}
