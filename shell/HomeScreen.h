// HomeScreen - the first screen of the game: shows the level each mode has reached on its button and
// opens a mode's build when its button is pressed. ModeExit takes a mode back to it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Label;

class HomeScreen : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    Ref<Label> puzzleLevel;                // "Level N" of the puzzle, on its button
    Ref<Label> runLevel;                   // "Level N" of the run, on its button
    std::string puzzleBuild = "puzzle";    // the build (and save namespace) of each mode
    std::string runBuild = "run";

    void Fields(FieldVisitor& v) override;
    // Writes each mode's level on its button.
    void OnStart() override;

    // The buttons' operations: open a mode at its start scene.
    void PlayPuzzle();
    void PlayRun();
};

// ModeExit - the way from a mode back to the home screen's build.
class ModeExit : public Component {
public:
    std::string homeBuild = "home";

    void Fields(FieldVisitor& v) override;
    // Leaves the mode for the home screen at the end of the frame (the mode's progress is saved as it
    // is made, so nothing is lost).
    void GoHome();
};
