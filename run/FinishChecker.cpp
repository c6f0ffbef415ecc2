// FinishChecker - the downward finish ray after each walking move, and the win it starts.
#include "run/FinishChecker.h"

#include <nlohmann/json.hpp>

#include "morestuff/LayerSetField.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/physics/Physics.h"
#include "run/LevelManager.h"
#include "run/Movement.h"
#include "run/WinConfetti.h"

void FinishChecker::Fields(FieldVisitor& v) {
    v.Field("finishTag", finishTag, {.tooltip = "Tag that marks the finish", .picker = FieldPicker::Tag});
    v.Field("rayDist", rayDist, {.tooltip = "Length of the ray cast straight down from the runner"});
    Orvane::MoreStuff::LayerSetField(v, "rayLayers", rayLayers,
                                     {.tooltip = "Physics layers the ray can hit (bit n for layer n)"});
}

void FinishChecker::OnStart() { Movement::OnMoveLate.Subscribe(this, &FinishChecker::Movement_OnMoveLate); }

void FinishChecker::OnDestroy() { Movement::OnMoveLate.Unsubscribe(this, &FinishChecker::Movement_OnMoveLate); }

void FinishChecker::Movement_OnMoveLate(SceneObject& obj) {
    // No finish in the middle of a climb or a jump.
    if (!Movement::IsAlive.In(GetWorld()) || Movement::CurrentState(GetWorld()) != Movement::MoveState::Walking) return;

    World& world = GetWorld();
    RayHit hit;
    if (!world.Service<Physics>().Raycast(Ray(obj.Position(), Vec3{0, -1, 0}), rayDist, rayLayers, hit)) return;
    // Only the nearest hit counts: anything else above the finish hides it.
    const SceneObject* finish = hit.object.Get();
    if (!finish || !finish->CompareTag(finishTag)) return;

    OnFinish.Raise(GetWorld());
    Movement::IsAlive.In(GetWorld()) = false;
    WinConfetti::Celebrate(GetWorld());
    StartSequence(ShowWinDelay());
    world.Service<Haptics>().Play(HapticKind::Success);
    if (world.GetTrace().Enabled())
        world.GetTrace().Emit("run_finish", {{"runner", obj.Name()}, {"finish", finish->Name()}});
}

FrameSequence FinishChecker::ShowWinDelay() {
    co_await WaitSeconds{WIN_DELAY};
    // A run level may play without a level controller (a test course): then no panel follows.
    if (LevelManager* level = LevelManager::Instance.In(GetWorld()).Get()) level->ShowWin();
}
