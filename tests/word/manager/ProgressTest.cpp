// The player's progress in the key-value store: reading it at level start, advancing it with NextLevel
// (catalogue order, then random picks), restarting, and a stored index that the catalogue no longer has.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>

#include "platform/feedback/Haptics.h"
#include "economy/RecordingStore.h"
#include "platform/store/KeyValueStore.h"
#include "PuzzleContent.h"
#include "PuzzleTestWorld.h"

namespace {

// The puzzle build on disk: three levels, scene 1 holds the WordManager.
class ProgressTest : public testing::Test {
protected:
    // Runs before each test, so every test starts with files and a store of its own. The files are
    // written before the world is first asked for, since the scene needs them when it loads.
    void SetUp() override {
        content.WriteWords({"cat", "dog", "cow"});
        content.Write("puzzle/levels.json", R"({"levels": [
            {"hint": "It says meow", "correct": ["cat"]},
            {"hint": "It barks", "correct": ["dog"]},
            {"hint": "It says moo", "correct": ["cow"]}
        ]})");
    }
    World& Game() { return content.GameWorld(); }
    // The store belongs to the world and not to the scene, so values set before StartPuzzle are
    // there when the level is chosen, and they outlast the reload in Press.
    KeyValueStore& Store() { return Game().Store(); }
    // Loads the puzzle scene and runs its first frame, as the start-up does.
    WordManager& StartPuzzle() {
        EXPECT_TRUE(Game().Scenes().LoadNow(WordManager::PUZZLE_SCENE));
        // The manager chooses its level in this first frame, so the values it reports are only
        // worth checking after it.
        Game().Step(0.125f);
        // The reference is good until the next scene load, which replaces the manager. Use the one
        // that Press returns from then on.
        return *WordManager::Instance.In(Game()).Get();
    }
    // Calls an operation the way an interface button does, then lets the frame end (the scene reloads)
    // and the new scene run its first frame.
    WordManager& Press(const std::string& operation) {
        // Goes through the registry by name, so the test also fails if the operation is no longer
        // registered for buttons.
        const ComponentRegistry::Type* type = content.Registry().Find("WordManager");
        type->operations.at(operation)(*WordManager::Instance.In(Game()).Get());
        // Taken after the operation and before the frame ends: the operation only asks for the
        // reload, and the old manager is still in place here.
        const WordManager* before = WordManager::Instance.In(Game()).Get();
        // The first step finishes the frame and swaps the scene, and the second is the new
        // manager's first frame.
        Game().Step(0.125f);
        Game().Step(0.125f);
        EXPECT_NE(WordManager::Instance.In(Game()).Get(), before) << "the puzzle scene was not loaded afresh";
        return *WordManager::Instance.In(Game()).Get();
    }
    // Counts over the whole life of the world, so the number grows with every press in a test and
    // is not reset by a reload.
    int LightImpacts() {
        int n = 0;
        for (HapticKind k : Game().Service<Haptics>().Recording()->Played()) n += k == HapticKind::LightImpact;
        return n;
    }

    PuzzleContent content;
};

TEST_F(ProgressTest, AFreshStorePlaysTheFirstLevel) {
    WordManager& m = StartPuzzle();
    EXPECT_EQ(m.ActualLevel(), 1);
    EXPECT_EQ(m.PlayedLevel(), 0);
    EXPECT_EQ(m.CurrentLevel()->levelHint, "It says meow");
    // Starting a level only reads the store. The defaults, level 1 and index 0, are not written
    // back until the player advances.
    EXPECT_FALSE(Store().HasKey(WordManager::LEVEL_KEY));
    EXPECT_FALSE(Store().HasKey(WordManager::PLAYED_LEVEL_KEY));
}

TEST_F(ProgressTest, NextLevelPlaysTheCatalogueInOrderThenAtRandom) {
    StartPuzzle();
    WordManager& second = Press("NextLevel");
    // LEVEL counts from 1 and goes on rising, while PLAYED_LEVEL is an index from 0 into the
    // catalogue, so after the first win they hold 2 and 1.
    EXPECT_EQ(Store().GetInt(WordManager::LEVEL_KEY), 2);
    EXPECT_EQ(Store().GetInt(WordManager::PLAYED_LEVEL_KEY), 1);
    EXPECT_EQ(second.PlayedLevel(), 1);
    EXPECT_EQ(second.CurrentLevel()->levelHint, "It barks");

    WordManager& third = Press("NextLevel");
    EXPECT_EQ(Store().GetInt(WordManager::LEVEL_KEY), 3);
    EXPECT_EQ(third.PlayedLevel(), 2);

    WordManager& fourth = Press("NextLevel");
    EXPECT_EQ(Store().GetInt(WordManager::LEVEL_KEY), 4);
    // Level 4 lies beyond the three in the catalogue, so the index is drawn at random and only its
    // range can be checked. The default of -1 makes a missing key fail.
    const int picked = Store().GetInt(WordManager::PLAYED_LEVEL_KEY, -1);
    EXPECT_GE(picked, 0);
    EXPECT_LT(picked, 3);
    EXPECT_EQ(fourth.ActualLevel(), 4);
    EXPECT_EQ(fourth.PlayedLevel(), picked);
    // One light tap for each of the three presses.
    EXPECT_EQ(LightImpacts(), 3);
}

TEST_F(ProgressTest, RestartReplaysTheSameLevelAndLeavesTheStoreAlone) {
    // Stored before the scene loads, so that the puzzle opens on the second level.
    Store().SetInt(WordManager::LEVEL_KEY, 2);
    Store().SetInt(WordManager::PLAYED_LEVEL_KEY, 1);
    StartPuzzle();
    WordManager& again = Press("RestartLevel");
    EXPECT_EQ(Store().GetInt(WordManager::LEVEL_KEY), 2);
    EXPECT_EQ(Store().GetInt(WordManager::PLAYED_LEVEL_KEY), 1);
    EXPECT_EQ(again.PlayedLevel(), 1);
    EXPECT_EQ(LightImpacts(), 1);
}

TEST_F(ProgressTest, ALevelNumberRaisedByTheRunCountsOn) {
    // Only the level number is stored. The missing index counts as 0 although the level is 7, and
    // NextLevel goes on from 7 and not from the index.
    Store().SetInt(WordManager::LEVEL_KEY, 7);
    WordManager& m = StartPuzzle();
    EXPECT_EQ(m.ActualLevel(), 7);
    EXPECT_EQ(m.PlayedLevel(), 0);
    Press("NextLevel");
    EXPECT_EQ(Store().GetInt(WordManager::LEVEL_KEY), 8);
}

// A shortened catalogue or a damaged store can leave an index the catalogue does not have.
TEST_F(ProgressTest, AStoredIndexOutsideTheCatalogueFallsBackAndKeepsTheStore) {
    // The expected index comes from the level number less one: level 2 gives 1 and level 3 gives
    // 2. Level 10 would give 9, which three levels do not have, and ends at 0. The stored 3 is the
    // first index past the end.
    struct Case {
        int level, played, expected;
    };
    for (Case c : {Case{2, 9, 1}, Case{10, 3, 0}, Case{3, -1, 2}}) {
        Store().SetInt(WordManager::LEVEL_KEY, c.level);
        Store().SetInt(WordManager::PLAYED_LEVEL_KEY, c.played);
        // All cases share one world, so the log is emptied to keep an earlier case's line from
        // satisfying the check.
        Game().Log().Clear();
        WordManager& m = StartPuzzle();
        EXPECT_EQ(m.PlayedLevel(), c.expected) << c.level << "/" << c.played;
        EXPECT_TRUE(Game().Log().Contains("PLAYED_LEVEL " + std::to_string(c.played) + " is outside the 3 levels"));
        // The fallback is used for play only; the odd value stays in the store, and the restart
        // below has to reach the same level from it again.
        EXPECT_EQ(Store().GetInt(WordManager::PLAYED_LEVEL_KEY), c.played);
        EXPECT_EQ(Press("RestartLevel").PlayedLevel(), c.expected);
    }
}

// Stored values a damaged or hand-edited save can hold: clamped with one log line, never overflowing.
TEST_F(ProgressTest, AStoredLevelOutOfRangeOrOfAnotherKindIsRepaired) {
    // What is stored, the level number after the start, the number after NextLevel and the
    // expected log text. A null text means that the log is not checked.
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> store;
        int actual, next;
        const char* logged;
    };
    // The highest level number stays where it is on NextLevel, since adding 1 would overflow an
    // int.
    const int most = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"the largest int", [&](KeyValueStore& s) { s.SetInt(WordManager::LEVEL_KEY, most); }, most, most, nullptr},
        {"zero", [](KeyValueStore& s) { s.SetInt(WordManager::LEVEL_KEY, 0); }, 1, 2, "LEVEL is 0, below 1"},
        {"the smallest int", [](KeyValueStore& s) { s.SetInt(WordManager::LEVEL_KEY, std::numeric_limits<int>::min()); },
         1, 2, "below 1"},
        {"a string", [](KeyValueStore& s) { s.SetString(WordManager::LEVEL_KEY, "5"); }, 1, 2, "no whole number"},
        {"a float played level", [](KeyValueStore& s) { s.SetFloat(WordManager::PLAYED_LEVEL_KEY, 1.0f); }, 1, 2,
         "PLAYED_LEVEL holds no whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes both keys, so a value left by the previous case or its NextLevel cannot affect
        // this one.
        Store().DeleteAll();
        c.store(Store());
        Game().Log().Clear();
        WordManager& m = StartPuzzle();
        EXPECT_EQ(m.ActualLevel(), c.actual);
        if (c.logged) {
            EXPECT_TRUE(Game().Log().Contains(c.logged));
        }
        EXPECT_EQ(Press("NextLevel").ActualLevel(), c.next);
        EXPECT_EQ(Store().GetInt(WordManager::LEVEL_KEY), c.next);
    }
}

TEST(ProgressRandomTest, PastTheCatalogueEveryLevelCanComeUpIncludingTheOneJustPlayed) {
    std::set<int> picks;
    // Forty fixed seeds give the same picks on every run. With an even draw from three, the chance
    // that one of them never came up would be far below one in a million.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        PuzzleTestWorld p;
        p.world.GetRandom().Seed(seed);
        p.UseLevels({PuzzleTestWorld::Level({"cat"}), PuzzleTestWorld::Level({"dog"}), PuzzleTestWorld::Level({"cow"})});
        p.world.Store().SetInt(WordManager::LEVEL_KEY, 3);
        p.world.Store().SetInt(WordManager::PLAYED_LEVEL_KEY, 2);
        // The manager reads the stored progress in this frame, so NextLevel has to come after it.
        p.Frames(1);
        p.manager->NextLevel();
        EXPECT_EQ(p.world.Store().GetInt(WordManager::LEVEL_KEY), 4);
        picks.insert(p.world.Store().GetInt(WordManager::PLAYED_LEVEL_KEY));
    }
    // Index 2 was the level just played, and without the switch it must be able to come up again.
    EXPECT_EQ(picks, (std::set<int>{0, 1, 2}));
}

TEST(ProgressRandomTest, WithNoReplayPastTheEndTheLevelJustPlayedNeverComesUp) {
    // The first and the last index, the two ends of the range, where leaving one value out is
    // easiest to get wrong.
    for (const int justPlayed : {0, 2}) {
        std::set<int> picks;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            PuzzleTestWorld p;
            p.world.GetRandom().Seed(seed);
            p.UseLevels({PuzzleTestWorld::Level({"cat"}), PuzzleTestWorld::Level({"dog"}), PuzzleTestWorld::Level({"cow"})});
            p.manager->noReplayPastTheEnd = true;
            p.world.Store().SetInt(WordManager::LEVEL_KEY, 3);
            p.world.Store().SetInt(WordManager::PLAYED_LEVEL_KEY, justPlayed);
            p.Frames(1);
            p.manager->NextLevel();
            picks.insert(p.world.Store().GetInt(WordManager::PLAYED_LEVEL_KEY));
        }
        std::set<int> others = {0, 1, 2};
        others.erase(justPlayed);
        // Equality asks for two things: the level just played is absent, and both of the others do
        // come up.
        EXPECT_EQ(picks, others) << "just played level " << justPlayed + 1;
    }
}

// A save cut off between the two keys would replay a level already won, so they go in one batch.
TEST(ProgressBatchTest, NextLevelWritesBothKeysInOneBatch) {
    PuzzleTestWorld p;
    auto recording = std::make_unique<RecordingStore>();
    // Kept because the pointer is moved into the world below. The world then owns the store, so
    // this reference is valid as long as the world is.
    RecordingStore& store = *recording;
    p.world.SetStore(std::move(recording));
    p.UseLevels({PuzzleTestWorld::Level({"cat"}), PuzzleTestWorld::Level({"dog"})});
    p.Frames(1);
    // Drops the calls made while the level started, leaving only those of NextLevel.
    store.calls.clear();
    p.manager->NextLevel();
    std::vector<std::string> writes;
    // Skips calls whose text begins with Read. Looking for the prefix from position 0 only is a
    // starts-with test.
    for (const std::string& call : store.calls)
        if (call.rfind("Read", 0) != 0) writes.push_back(call);
    // Exactly one write is allowed, holding both keys. Two separate writes would leave a moment in
    // which LEVEL and PLAYED_LEVEL disagree.
    EXPECT_EQ(writes, (std::vector<std::string>{"Apply(SetInt LEVEL, SetInt PLAYED_LEVEL)"}));
    EXPECT_EQ(store.values.GetInt(WordManager::LEVEL_KEY), 2);
    EXPECT_EQ(store.values.GetInt(WordManager::PLAYED_LEVEL_KEY), 1);
}

TEST(ProgressPanelTest, GuessesShowTheirPanel) {
    PuzzleTestWorld p;
    p.UseLevels({PuzzleTestWorld::Level({"cat"})});
    SceneObject& win = p.world.CreateObject("Win");
    SceneObject& lose = p.world.CreateObject("Lose");
    p.manager->winPanel = win.Handle();
    p.manager->losePanel = lose.Handle();
    // The first frame hides both panels, and the assertion after it makes sure that the win panel
    // is shown by the guess and was not visible all along.
    p.Frames(1);
    ASSERT_FALSE(win.ActiveSelf());
    p.manager->CorrectGuess();
    EXPECT_TRUE(win.ActiveSelf());
    EXPECT_FALSE(lose.ActiveSelf());
    p.manager->IncorrectGuess();
    EXPECT_TRUE(lose.ActiveSelf());
}

}  // namespace
