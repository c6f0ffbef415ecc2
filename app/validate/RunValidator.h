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
    explicit RunValidator(std::filesystem::path contentRoot);

    // Every problem of build `build` (scene 0 the start scene, the rest levels); empty when none.
    std::vector<std::string> Check(const std::string& build);
    // Level scenes checked by the last Check.
    int LevelCount() const { return levels_; }

private:
    std::filesystem::path root_;
    int levels_ = 0;
};
