// The run bot as a player meets it: it finishes every shipped run level with more drags the further the
// catalogue goes, loses on a trap and off an edge under --lose before finishing those levels, finishes
// none with --no-steer, and fails with a non-zero exit on a level it cannot finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramTest.h"

namespace {

constexpr int kFirstStep = 3, kFirstGap = 4, kFirstBridge = 7;

// The shipped run build's levels: every scene after its start scene.
// A scratch folder with the program's output. Besides one run over every shipped level, the bot is
// tested on a short run: the shipped start scene and first levels, up to the first narrow bridge, so
// that a level author may trim or grow the shipped run.
class RunBot : public ProgramTest {
protected:
    RunBot() : ProgramTest("runbot") {}

    static constexpr int kShortRun = kFirstBridge;

    // A copy of the shipped content whose run build ends after level `levels`.
    std::filesystem::path ShortRun(int levels = kShortRun) const {
        const std::filesystem::path copy = CopyShippedContent();
        EditJsonFile(copy / "builds/run.json", [&](nlohmann::json& build) {
            auto& scenes = build["scenes"];
            scenes.erase(scenes.begin() + levels + 1, scenes.end());
        });
        EditJsonFile(copy / "scenes/run/start.json", [&](nlohmann::json& start) {
            for (auto& object : start["objects"]) {
                if (!object.contains("components")) continue;
                for (auto& component : object["components"])
                    if (component["type"] == "LevelManager") component["lastLevel"] = levels;
            }
        });
        return copy;
    }
};

// "level N: [lost on the trap|edge, restarted, then ]won in F frames, C climbs, J jumps, D drags"
const std::regex kWon(
    R"(level (\d+): (lost on the (trap|edge), restarted, then )?won in \d+ frames, (\d+) climbs, (\d+) jumps, (\d+) drags)");

TEST_F(RunBot, FinishesEveryShippedLevelWithMoreDragsAlongTheCatalogue) {
    const int levels = ShippedRunLevels();
    ASSERT_GE(levels, kFirstBridge) << "the shipped run reaches its first narrow bridge";
    ASSERT_EQ(Run("bot --build run --levels all --quiet"), 0) << Read("out.txt") << Read("err.txt");
    const auto lines = OutLines();
    ASSERT_EQ(lines.size(), levels + 1u) << Read("out.txt");
    int lastDrags = 0;
    for (int i = 0; i < levels; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, kWon)) << lines[static_cast<std::size_t>(i)];
        const int level = std::stoi(m[1]), drags = std::stoi(m[6]);
        EXPECT_EQ(level, i + 1);
        EXPECT_FALSE(m[2].matched) << "no loss without --lose: " << m[0];
        if (level >= kFirstStep) {
            EXPECT_GE(std::stoi(m[4]), 1) << "steps from level 3 on: " << m[0];
        }
        if (level >= kFirstGap) {
            EXPECT_GE(std::stoi(m[5]), 1) << "gaps from level 4 on: " << m[0];
        }
        EXPECT_GE(drags, level == 1 ? 1 : lastDrags) << "a level needs no fewer drags than the one before: " << m[0];
        lastDrags = drags;
    }
    EXPECT_GE(lastDrags, 20) << "the last level asks for many drags";
    EXPECT_EQ(lines.back(), std::to_string(levels) + " passed, 0 failed");
}

TEST_F(RunBot, WithoutSteeringNoLevelCanBeFinished) {
    const int levels = kShortRun;
    ASSERT_EQ(Run("bot --build run --levels all --no-steer --quiet --content " + ShortRun().string()), 0)
        << Read("out.txt") << Read("err.txt");
    const auto lines = OutLines();
    ASSERT_EQ(lines.size(), levels + 1u) << Read("out.txt");
    const std::regex lost(R"(level (\d+): lost without steering, on a (trap|fall) in \d+ frames)");
    for (int i = 0; i < levels; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, lost)) << lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(std::stoi(m[1]), i + 1);
    }
    EXPECT_EQ(lines.back(), "0 finished without steering after the first level, 0 failed");
}

TEST_F(RunBot, WithLoseDiesOnATrapThenFallsOffAnEdgeThenFinishesAll) {
    const int levels = kShortRun;
    ASSERT_EQ(Run("bot --build run --levels all --lose --quiet --content " + ShortRun().string()), 0)
        << Read("out.txt") << Read("err.txt");
    const auto lines = OutLines();
    ASSERT_EQ(lines.size(), levels + 1u) << Read("out.txt");
    for (int i = 0; i < levels; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, kWon)) << lines[static_cast<std::size_t>(i)];
        // The first level is lost on its trap; the first one with a narrow bridge off its edge.
        if (i == 0) EXPECT_EQ(m[3].str(), "trap") << m[0];
        else if (i + 1 == kFirstBridge) EXPECT_EQ(m[3].str(), "edge") << m[0];
        else EXPECT_FALSE(m[2].matched) << m[0];
    }
    EXPECT_EQ(lines.back(), std::to_string(levels) + " passed, 0 failed");
}

TEST_F(RunBot, ALevelWithoutAFinishFailsAndTheRunGoesOn) {
    const std::filesystem::path copy = CopyShippedContent();
    EditJsonFile(copy / "scenes/run/level01.json", [](nlohmann::json& scene) {
        auto& objects = scene["objects"];
        for (auto it = objects.begin(); it != objects.end(); ++it)
            if ((*it)["name"] == "Finish") {
                objects.erase(it);
                break;
            }
    });

    EXPECT_EQ(Run("bot --build run --levels 2 --quiet --content " + copy.string()), 1) << Read("out.txt");
    const auto lines = OutLines();
    ASSERT_EQ(lines.size(), 3u) << Read("out.txt");
    EXPECT_EQ(lines[0].rfind("level 1: FAILED in ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("the lose panel showed"), std::string::npos) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], kWon)) << lines[1];
    EXPECT_EQ(lines[2], "1 passed, 1 failed");
}

}  // namespace
