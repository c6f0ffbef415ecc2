// lastLevel against the build's level scenes: what loading refuses, and what validation adds.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/scene/BuildManifest.h"
#include "run/RunContentRules.h"

namespace {

// Runs LastLevelProblem on a manifest with one start scene and three level scenes, so 3 is the
// largest lastLevel that fits. Each case gives the exact message expected, or nullptr for none.
// With everySceneReached set, a value that leaves scenes over is a problem too: 2 passes without
// the flag and fails with it.
TEST(LastLevelRule, FitsOnlyTheLevelScenesAfterTheStartScene) {
    BuildManifest build;
    build.name = "run";
    build.scenes = {"start.json", "level01.json", "level02.json", "level03.json"};
    struct Case {
        int lastLevel;
        bool everySceneReached;
        const char* problem;  // nullptr: fits
    } cases[] = {
        {3, false, nullptr},
        {3, true, nullptr},
        {2, false, nullptr},
        {2, true, "is 2, but build \"run\" has 3 level scenes after its start scene; the scenes past lastLevel are never played"},
        {4, false, "is 4, but build \"run\" has 3 level scenes after its start scene"},
        {0, false, "must be at least 1 (the level scenes are build indices 1 to lastLevel), found 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lastLevel " << c.lastLevel << (c.everySceneReached ? ", every scene" : ""));
        const std::optional<std::string> problem = LastLevelProblem(c.lastLevel, build, c.everySceneReached);
        // value_or turns a missing problem into readable text, so a failed case prints both
        // messages.
        if (c.problem) EXPECT_EQ(problem.value_or("(fits)"), c.problem);
        else EXPECT_FALSE(problem) << *problem;
    }
}

}  // namespace
