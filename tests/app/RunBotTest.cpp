// The run bot as a player meets it: it finishes every shipped run level, loses on a trap and off an edge
// under --lose before finishing those levels, and fails with a non-zero exit on a level it cannot finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramTest.h"

namespace {

// A scratch folder with the program's output.
class RunBot : public ProgramTest {
protected:
    RunBot() : ProgramTest("runbot") {}
};

// "level N: [lost on the trap|edge, restarted, then ]won in F frames, C climbs, J jumps"
const std::regex kWon(R"(level (\d+): (lost on the (trap|edge), restarted, then )?won in \d+ frames, (\d+) climbs, (\d+) jumps)");

TEST_F(RunBot, FinishesEveryShippedLevelClimbingAndJumping) {
    ASSERT_EQ(Run("bot --build run --levels all --quiet"), 0) << Read("out.txt") << Read("err.txt");
    const auto lines = OutLines();
    ASSERT_EQ(lines.size(), 16u) << Read("out.txt");
    for (int i = 0; i < 15; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, kWon)) << lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(std::stoi(m[1]), i + 1);
        EXPECT_FALSE(m[2].matched) << "no loss without --lose: " << m[0];
        EXPECT_GE(std::stoi(m[4]), 1) << "every level has a step: " << m[0];
        EXPECT_GE(std::stoi(m[5]), 1) << "every level has a gap: " << m[0];
    }
    EXPECT_EQ(lines.back(), "15 passed, 0 failed");
}

TEST_F(RunBot, WithLoseDiesOnATrapThenFallsOffAnEdgeThenFinishesAll) {
    ASSERT_EQ(Run("bot --build run --levels all --lose --quiet"), 0) << Read("out.txt") << Read("err.txt");
    const auto lines = OutLines();
    ASSERT_EQ(lines.size(), 16u) << Read("out.txt");
    const char* lostBy[] = {"trap", "edge"};
    for (int i = 0; i < 15; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, kWon)) << lines[static_cast<std::size_t>(i)];
        if (i < 2) EXPECT_EQ(m[3].str(), lostBy[i]) << m[0];
        else EXPECT_FALSE(m[2].matched) << m[0];
    }
    EXPECT_EQ(lines.back(), "15 passed, 0 failed");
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
