// RunValidator - checks the run build's content without playing it: every scene loads (with the checks
// of loading), and the rules of RunContentRules hold: the level controller's lastLevel matches the level
// scenes, and each level has a runner that moves and one WinConfetti away from the world origin.
// Problems read "file: object: field: problem".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class RunValidator {
public:
    // `generatedRoot` holds the build's generated assets (the run's sound clips); empty for none.
    RunValidator(std::filesystem::path contentRoot, std::filesystem::path generatedRoot);

    // Every problem of build `build` (scene 0 the start scene, the rest levels); empty when none.
    std::vector<std::string> Check(const std::string& build);
    // Level scenes checked by the last Check.
    int LevelCount() const { return levels_; }

private:
    std::filesystem::path root_;
    std::filesystem::path generated_;
    int levels_ = 0;
};
