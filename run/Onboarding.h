// Onboarding - shows a tutorial panel on the first levels: whenever the active scene changes, the panel
// is shown if the current level number is at most lastOnboardingLevel and hidden otherwise.
//
// It reacts only to scene changes that happen while it exists, so it belongs on an object that is kept
// across loads (under the LevelManager's object) or in the level scenes themselves. With
// hideOnStartedPlaying the panel also goes at the first touch of a level, so the tutorial shows only
// until the player has started.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Onboarding : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    int lastOnboardingLevel = 0;  // the panel shows on levels 1 to this
    ObjectRef onboardingPanel;
    bool hideOnStartedPlaying = false;  // hide the panel at the touch that starts a level

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SceneManager_OnActiveSceneChanged(int previousIndex, int newIndex);
    void LevelManager_OnStartedPlaying();
};
