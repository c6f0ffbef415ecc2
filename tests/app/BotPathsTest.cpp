// The bots on the ways a player comes to a level: from the home screen, whose mode button they tap,
// they win every shipped level of both modes; and with reduced motion switched on in the save, each bot
// ends every level as it does with full motion (the calmer animations decide nothing).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramTest.h"
#include "platform/core/DebugLog.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreBatch.h"
#include "shell/GameSettings.h"

namespace {

class BotPaths : public ProgramTest {
protected:
    BotPaths() : ProgramTest("botpaths") {}

    // The trace's lines of one kind, in order. A line that lacks the kind's name in quotes cannot be of
    // that kind and is not parsed: a run over every level writes tens of thousands of lines.
    std::vector<nlohmann::json> TraceOf(const std::string& file, const std::string& event) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir_ / file);
        const std::string quoted = '"' + event + '"';
        for (std::string line; std::getline(in, line);) {
            if (line.find(quoted) == std::string::npos) continue;
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("event", "") == event) lines.push_back(j);
        }
        return lines;
    }
};

TEST_F(BotPaths, FromTheHomeScreenBothBotsTapTheModesButtonAndWinEveryShippedLevel) {
    struct Case {
        const char* build;
        const char* button;  // the home screen's button that opens it
        int levels;
    };
    const Case cases[] = {{"puzzle", "PuzzleButton", ShippedPuzzleLevels()}, {"run", "RunButton", ShippedRunLevels()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        const std::string trace = std::string(c.build) + ".jsonl";
        ASSERT_EQ(Run(std::string("bot --from-home --levels all --quiet --build ") + c.build + " --trace " +
                      (dir_ / trace).string()),
                  0)
            << Read("out.txt") << Read("err.txt");
        const std::vector<std::string> lines = OutLines();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.levels) + 1) << Read("out.txt");
        for (int i = 0; i < c.levels; ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i)];
            EXPECT_EQ(line.rfind("level " + std::to_string(i + 1) + ": ", 0), 0u) << line;
            EXPECT_NE(line.find(" won in "), std::string::npos) << line;
        }
        EXPECT_EQ(lines.back(), std::to_string(c.levels) + " passed, 0 failed");

        const auto loads = TraceOf(trace, "scene_load");
        ASSERT_GE(loads.size(), 2u);
        EXPECT_EQ(loads[0]["file"], "scenes/home/home.json") << "the game starts at the home screen";
        const auto clicks = TraceOf(trace, "button_clicked");
        ASSERT_FALSE(clicks.empty());
        EXPECT_EQ(clicks[0]["name"], c.button) << "and the mode opens by its button";
    }
}

TEST_F(BotPaths, FromTheHomeScreenABuildWithoutAButtonFailsSayingSo) {
    EXPECT_EQ(Run("bot --from-home --build demo --levels 1 --quiet"), 1);
    EXPECT_NE(Read("out.txt").find("FAILED: the home screen has no button for the build demo"), std::string::npos)
        << Read("out.txt") << Read("err.txt");
}

TEST_F(BotPaths, WithReducedMotionEachBotEndsEveryLevelAsWithFullMotion) {
    struct Case {
        const char* build;
        const char* args;
    };
    // --lose also plays each losing way: the puzzle's wrong words, the run's trap and edge.
    const Case cases[] = {{"puzzle", "--levels 8 --lose"}, {"run", "--levels 8 --lose"}};
    // A puzzle word lands sooner with reduced motion, so its frame count is left out of the comparison.
    const std::regex puzzleFrames(R"( in \d+ frames)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        std::vector<std::string> seen[2];
        for (const bool reduced : {false, true}) {
            const std::string save = (dir_ / (std::string(c.build) + (reduced ? "-calm.db" : "-full.db"))).string();
            {
                DebugLog log;
                SqliteStore::Open(save, log)->Apply(
                    StoreBatch().SetInt(GameSettings::REDUCED_MOTION_KEY, reduced ? 1 : 0));
            }
            ASSERT_EQ(Run(std::string("bot --quiet --build ") + c.build + " " + c.args + " --save " + save), 0)
                << Read("out.txt") << Read("err.txt");
            for (const std::string& line : OutLines())
                seen[reduced ? 1 : 0].push_back(c.build == std::string("puzzle") ? std::regex_replace(line, puzzleFrames, "")
                                                                                 : line);
        }
        ASSERT_EQ(seen[0].size(), 9u);
        EXPECT_EQ(seen[1], seen[0]);
    }
}

}  // namespace
