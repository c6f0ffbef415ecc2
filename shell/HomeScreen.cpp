// HomeScreen - level read-outs from the whole save, and switching builds.
#include "shell/HomeScreen.h"

#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Label.h"
#include "shell/ModeProgress.h"

// Fills the two level labels once at start, then reacts to button presses, each of which plays a
// light haptic and loads another build at index 0. Each mode's build string serves twice: as the
// save namespace its level is read from and as the name handed to LoadBuild. Changing one
// therefore changes both the read-out and the destination. ModeExit makes the return trip, from a
// mode to homeBuild.
void HomeScreen::Fields(FieldVisitor& v) {
    v.Field("puzzleLevel", puzzleLevel, {.tooltip = "Label showing the puzzle's level"});
    v.Field("runLevel", runLevel, {.tooltip = "Label showing the run's level"});
    v.Field("puzzleBuild", puzzleBuild, {.tooltip = "Build of the puzzle (also its save namespace)"});
    v.Field("runBuild", runBuild, {.tooltip = "Build of the run (also its save namespace)"});
}

void HomeScreen::OnStart() {
    World& world = GetWorld();
    // The whole save is read here, so LevelReached has to put the mode's namespace before the key;
    // a mode without progress shows "Level 1".
    const KeyValueStore& save = world.SharedStore();
    if (Label* l = puzzleLevel.Get())
        l->SetText("Level " + std::to_string(mode_progress::LevelReached(save, puzzleBuild)));
    if (Label* l = runLevel.Get()) l->SetText("Level " + std::to_string(mode_progress::LevelReached(save, runBuild)));
}

void HomeScreen::PlayPuzzle() {
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    GetWorld().Scenes().LoadBuild(puzzleBuild, 0);
}

void HomeScreen::PlayRun() {
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    GetWorld().Scenes().LoadBuild(runBuild, 0);
}

void ModeExit::Fields(FieldVisitor& v) { v.Field("homeBuild", homeBuild, {.tooltip = "Build of the home screen"}); }

void ModeExit::GoHome() {
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    GetWorld().Scenes().LoadBuild(homeBuild, 0);
}
