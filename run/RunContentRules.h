// RunContentRules - what the run's content must hold beyond each component's own settings: a lastLevel
// that matches the build's level scenes, and in every level scene a runner that moves and one finish.
// Loading the start scene refuses a lastLevel past the build's scenes; `wordrun validate --build run`
// runs every rule, on every scene, and lists each problem.
#pragma once

#include <optional>
#include <string>

struct BuildManifest;
class ProblemSink;
class World;

// lastLevel against `build`, whose scenes after the start scene (index 0) are the levels 1 to lastLevel:
// below 1, or past the build's last scene, it is a problem; with `everySceneReached`, so is a level scene
// that lastLevel never reaches. Nothing when it fits.
std::optional<std::string> LastLevelProblem(int lastLevel, const BuildManifest& build, bool everySceneReached);

// The level scene that `world` has loaded from `file`: at least one runner (Movement) with a runSpeed
// above 0, and exactly one WinConfetti, away from the world origin (the progress bar measures the
// distance to it). Each problem goes to `sink` as "file: object: field: problem".
void CheckRunLevelScene(World& world, const std::string& file, ProblemSink& sink);
