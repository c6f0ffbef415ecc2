// PauseMenu - the world's pause flag and the panel shown with it.
#include "shell/PauseMenu.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

// Keeps no pause flag of its own: pausing, resuming and the query all go through the world's
// state, and the panel is switched along with it.
void PauseMenu::Fields(FieldVisitor& v) { v.Field("panel", panel, {.tooltip = "Panel shown while the game is paused"}); }

void PauseMenu::OnCreate() { Instance = RefTo<PauseMenu>(); }

void PauseMenu::OnDestroy() {
    if (IsPaused()) GetWorld().SetPaused(false);
}

void PauseMenu::Pause() {
    // A second pause, such as a focus loss while already paused, emits no second trace event.
    if (IsPaused()) return;
    GetWorld().SetPaused(true);
    if (SceneObject* p = panel.Get()) p->SetActive(true);
    GetWorld().GetTrace().Emit("pause");
}

void PauseMenu::Resume() {
    GetWorld().SetPaused(false);
    if (SceneObject* p = panel.Get()) p->SetActive(false);
    GetWorld().GetTrace().Emit("resume");
}

bool PauseMenu::IsPaused() const { return GetWorld().IsPaused(); }
