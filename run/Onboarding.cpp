// Onboarding - the tutorial panel shown on the first levels, decided at every change of the active scene.
#include "run/Onboarding.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "run/LevelManager.h"

// Switches a panel on or off from two events, both subscribed in OnCreate and released in
// OnDestroy. A change of the active scene sets the panel from the level number, and the start of
// play can then only hide it, so it stays hidden until the next scene change.
void Onboarding::Fields(FieldVisitor& v) {
    v.Field("lastOnboardingLevel", lastOnboardingLevel, {.tooltip = "The panel shows on levels 1 to this"});
    v.Field("onboardingPanel", onboardingPanel, {.tooltip = "The tutorial panel"});
    v.Field("hideOnStartedPlaying", hideOnStartedPlaying,
            {.tooltip = "Hide the panel at the touch that starts a level, so it shows only until then"});
}

void Onboarding::OnCreate() {
    GetWorld().Scenes().OnActiveSceneChanged.Subscribe(this, &Onboarding::SceneManager_OnActiveSceneChanged);
    LevelManager::OnStartedPlaying.Subscribe(this, &Onboarding::LevelManager_OnStartedPlaying);
}

void Onboarding::OnDestroy() {
    GetWorld().Scenes().OnActiveSceneChanged.Unsubscribe(this, &Onboarding::SceneManager_OnActiveSceneChanged);
    LevelManager::OnStartedPlaying.Unsubscribe(this, &Onboarding::LevelManager_OnStartedPlaying);
}

void Onboarding::SceneManager_OnActiveSceneChanged(int, int) {
    SceneObject* panel = onboardingPanel.Get();
    // No panel assigned, or one already destroyed, leaves nothing to switch.
    if (!panel) return;
    // With lastOnboardingLevel 3, level 3 still shows the panel and level 4 hides it.
    panel->SetActive(LevelManager::Level(GetWorld()) <= lastOnboardingLevel);
}

void Onboarding::LevelManager_OnStartedPlaying() {
    if (!hideOnStartedPlaying) return;
    if (SceneObject* panel = onboardingPanel.Get()) panel->SetActive(false);
}
