// ScriptedPlayer - stepping, bounded waits and panel taps shared by the scripted players.
#include "app/bot/ScriptedPlayer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

// Frames pass only through Step, which runs the caller's function and counts it, so waits and taps
// are measured in the same unit. The shared finger carries its state from call to call. A failure
// goes through Fail, so a try that breaks off does not leave it pressed.
ScriptedPlayer::ScriptedPlayer(World& world, std::function<void()> step)
    : world_(world), finger_(world), step_(std::move(step)) {}

void ScriptedPlayer::Step() {
    step_();
    ++frames_;
}

bool ScriptedPlayer::Fail(std::string problem) {
    problem_ = std::move(problem);
    if (finger_.IsPressed()) {
        finger_.Release();
        Step();
    }
    return false;
}

bool ScriptedPlayer::WaitUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step();
    }
    // One more test after the last step: a limit of 3 allows three steps and four tests, and a
    // limit of 0 still tests once.
    return done();
}

bool ScriptedPlayer::TapPanelButton(const std::vector<const ObjectRef*>& panels, const std::string& operation) {
    Button* target = nullptr;
    // The search does not stop at a match, so with several the last one is tapped.
    for (const ObjectRef* panel : panels) {
        if (!IsShown(*panel)) continue;
        for (Button* b : panel->Get()->GetComponentsInChildren<Button>())
            for (const ClickBinding& binding : b->Bindings())
                if (binding.operation == operation && b->Interactable()) target = b;
    }
    if (!target) return Fail("no button of a shown panel calls " + operation);
    finger_.Press(target->ScreenRect().Center());
    Step();
    finger_.Release();
    Step();
    return true;
}

bool ScriptedPlayer::IsShown(const ObjectRef& panel) { return panel.IsAlive() && panel.Get()->ActiveInHierarchy(); }
