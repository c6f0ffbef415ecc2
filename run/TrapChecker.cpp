// TrapChecker - the forward sphere sweep after each move, the trap hit that loses, and its debug spheres.
#include "run/TrapChecker.h"

#include <cmath>
#include <numbers>
#include <string>

#include <nlohmann/json.hpp>

#include "morestuff/LayerSetField.h"
#include "platform/content/SettingError.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/debug/DebugDraw.h"
#include "platform/feedback/Haptics.h"
#include "platform/physics/Physics.h"
#include "run/CharAnim.h"
#include "run/LevelManager.h"
#include "run/Movement.h"

namespace {

// Looks for traps after each move of the runner and ends the run on a hit. Movement_OnMoveLate
// sweeps a sphere forward; a tagged hit raises OnTrapHit, clears the shared IsAlive flag, plays
// the death and starts ShowLoseDelay, which brings up the lose panel later. The flag is also the
// guard at the top of the check, so one death is handled once. Each check leaves its ray and
// runner in debug, from which OnGui can draw.
constexpr Rgba kDebugBlue{0, 0, 1, 1};
constexpr int kCircleSegments = 16;

// One wire sphere: three great circles, one in each world plane.
void WireSphere(DebugDraw& draw, Vec3 centre, float radius) {
    const Vec3 planes[3][2] = {
        {Vec3::Right(), Vec3::Up()}, {Vec3::Right(), Vec3::Forward()}, {Vec3::Up(), Vec3::Forward()}};
    for (const auto& axes : planes) {
        // Point k of the circle, in steps of 22.5 degrees. Point 16 comes back to point 0, so the
        // last line closes the circle.
        auto at = [&](int k) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kCircleSegments;
            return centre + (axes[0] * std::cos(a) + axes[1] * std::sin(a)) * radius;
        };
        for (int k = 0; k < kCircleSegments; ++k) draw.Line(at(k), at(k + 1), kDebugBlue);
    }
}

}  // namespace

void TrapChecker::Fields(FieldVisitor& v) {
    v.Field("trapTag", trapTag, {.tooltip = "Tag that marks trap objects", .picker = FieldPicker::Tag});
    v.Field("checkRadius", checkRadius, {.tooltip = "Radius of the swept sphere. Above 0."});
    v.Field("checkRange", checkRange, {.tooltip = "How far the sphere is swept"});
    v.Field("originOffset", originOffset,
            {.tooltip = "Start of the sweep from the runner, in its own axes: x right, y up, z forward"});
    Orvane::MoreStuff::LayerSetField(v, "trapLayers", trapLayers,
                                     {.tooltip = "Physics layers the sweep can hit (bit n for layer n)"});
    v.Field("debugTrapCheck", debugTrapCheck, {.tooltip = "Draw the sweep in the debug view"});
}

void TrapChecker::OnSettingsLoaded(const ComponentRegistry&) {
    // The negation also refuses NaN, which a plain test for 0 or less would let through.
    if (!(checkRadius > 0))
        throw SettingError("checkRadius", "must be above 0 (the radius of the swept sphere), got " +
                                 std::to_string(checkRadius));
}

void TrapChecker::OnStart() {
    Movement::OnMoveLate.Subscribe(this, &TrapChecker::Movement_OnMoveLate);
    // Clears the stored runner, so nothing is drawn until the first check has run.
    debug = DebugData{};
}

void TrapChecker::OnDestroy() { Movement::OnMoveLate.Unsubscribe(this, &TrapChecker::Movement_OnMoveLate); }

void TrapChecker::Movement_OnMoveLate(SceneObject& obj) {
    // After a death, moves that still arrive must not raise the hit again or start a second lose
    // delay.
    if (!Movement::IsAlive.In(GetWorld())) return;

    debug.originTransform = obj.Handle();
    // The offset turns with the runner: (0, 0.5, 1) starts the sweep half a unit along its up axis
    // and one unit ahead of it, whichever way it faces.
    const Vec3 origin = obj.Position() + obj.Forward() * originOffset.z + obj.Right() * originOffset.x +
                        obj.Up() * originOffset.y;
    const Ray ray(origin, obj.Forward());
    // Stored before the cast, so a sweep that hits nothing can be drawn too.
    debug.ray = ray;

    World& world = GetWorld();
    RayHit hit;
    if (!world.Service<Physics>().SphereCast(ray, checkRadius, checkRange, trapLayers, hit)) return;
    // Only the nearest hit counts: anything else in front of a trap hides it.
    const SceneObject* trap = hit.object.Get();
    // An empty handle or another tag ends the check with the runner unharmed.
    if (!trap || !trap->CompareTag(trapTag)) return;

    // Raised while IsAlive is still true, so listeners such as RunSounds and TrapBurst run before
    // the death is recorded. Moving it below the next line would change what they see.
    OnTrapHit.Raise(GetWorld());
    Movement::IsAlive.In(GetWorld()) = false;
    // A runner without a CharAnim still dies, only without the animation.
    if (CharAnim* anim = CharAnim::Instance.In(GetWorld()).Get()) anim->Die();
    StartSequence(ShowLoseDelay());
    world.Service<Haptics>().Play(HapticKind::Failure);
    // The trace is tested first, so the names are gathered only when someone records it.
    if (world.GetTrace().Enabled()) world.GetTrace().Emit("run_trap", {{"runner", obj.Name()}, {"trap", trap->Name()}});
}

// Runs as a sequence on this component, so the wait does not hold up the frame. The LevelManager
// is looked up after the wait, which means the one present at that moment shows the panel.
FrameSequence TrapChecker::ShowLoseDelay() {
    co_await WaitSeconds{LOSE_DELAY};
    // A run level may play without a level controller (a test course): then no panel follows.
    if (LevelManager* level = LevelManager::Instance.In(GetWorld()).Get()) level->ShowLose();
}

void TrapChecker::OnGui() {
    if (debugTrapCheck) DrawDebugSpheres();
}

void TrapChecker::DrawDebugSpheres() const {
    // Empty before the first check and once the runner is gone.
    const SceneObject* runner = debug.originTransform.Get();
    // A radius of 0 or less has no spheres to draw (and would never finish counting them).
    if (!runner || !(checkRadius > 0)) return;
    DebugDraw& draw = GetWorld().Service<DebugDraw>();
    const float n = checkRange / checkRadius;
    const Vec3 forward = runner->Forward();
    for (int i = 0; static_cast<float>(i) < n && i < MAX_DEBUG_SPHERES; ++i)
        WireSphere(draw, debug.ray.origin + forward * (static_cast<float>(i) * 2 * checkRadius), checkRadius);
}
