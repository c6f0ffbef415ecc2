// ModeProgressTest - each mode keeps its own level in one save, and a save in which both modes shared
// one "LEVEL" (as the game wrote it before) moves into the two namespaces without losing a level.
#include <filesystem>

#include <gtest/gtest.h>

#include "ProgramTest.h"
#include "app/Session.h"
#include "platform/core/DebugLog.h"
#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "shell/ModeProgress.h"
#include "support/ScratchFolder.h"

namespace {

using namespace mode_progress;

// Checks that the puzzle and the run keep separate levels in one save, at three depths. A table of
// saves held in memory goes through MigrateSharedProgress directly, each row giving the keys to
// write first and the levels expected afterwards. A save file in the old form is then opened by a
// whole session and read again from disk. Last, the program itself plays both modes in turn into
// one new save, and both the levels it prints and the stored ones must be each mode's own.
struct MigrationCase {
    const char* name;
    std::function<void(KeyValueStore&)> before;
    int puzzleLevel;   // what the puzzle reads afterwards (1: fresh)
    int puzzlePlayed;  // -1: no PLAYED_LEVEL of its own
    int runLevel;
};

TEST(SharedSaveMigration, SplitsTheSharedLevelFairlyAndDeletesTheOldKeys) {
    // Both modes raised the shared LEVEL from 1, while PLAYED_LEVEL belongs to the puzzle, so the
    // pair can be split. With LEVEL 7 and PLAYED_LEVEL 4 the puzzle gets 4 + 1 = 5 and the run 7 -
    // 4 = 3; with 23 and 22 they get 23 and 1. With 3 and 8 the run's share would be negative, so
    // both keep 3.
    const MigrationCase cases[] = {
        {"only the run played", [](KeyValueStore& s) { s.SetInt("LEVEL", 9); }, 1, -1, 9},
        {"puzzle only, within the catalogue",
         [](KeyValueStore& s) { s.Apply(StoreBatch().SetInt("LEVEL", 23).SetInt("PLAYED_LEVEL", 22)); }, 23, 22, 1},
        {"both played, within the catalogue: each its own wins",
         [](KeyValueStore& s) { s.Apply(StoreBatch().SetInt("LEVEL", 7).SetInt("PLAYED_LEVEL", 4)); }, 5, 4, 3},
        {"past the catalogue: both keep the level",
         [](KeyValueStore& s) { s.Apply(StoreBatch().SetInt("LEVEL", 60).SetInt("PLAYED_LEVEL", 11)); }, 60, 11, 60},
        {"a pair that does not add up: both keep the level",
         [](KeyValueStore& s) { s.Apply(StoreBatch().SetInt("LEVEL", 3).SetInt("PLAYED_LEVEL", 8)); }, 3, 8, 3},
        {"a damaged level: the puzzle keeps its place, the run starts",
         [](KeyValueStore& s) { s.Apply(StoreBatch().SetString("LEVEL", "x").SetInt("PLAYED_LEVEL", 8)); }, 1, 8, 1},
        {"a namespace that holds progress already keeps it",
         [](KeyValueStore& s) {
             // The split alone would give the run 3; the 12 already in its namespace has to win,
             // while the puzzle still receives its share.
             s.Apply(StoreBatch().SetInt("LEVEL", 7).SetInt("PLAYED_LEVEL", 4).SetInt("run/LEVEL", 12));
         },
         5, 4, 12},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore save;
        c.before(save);
        DebugLog log;
        // The cases' names are to be read against the 52 passed here: 7 and 23 lie within it, 60
        // beyond.
        EXPECT_TRUE(MigrateSharedProgress(save, 52, log));
        EXPECT_EQ(LevelReached(save, PUZZLE), c.puzzleLevel);
        // The -1 tells a key that was not written from any level a case expects to find.
        EXPECT_EQ(save.HasKey("puzzle/PLAYED_LEVEL") ? save.GetInt("puzzle/PLAYED_LEVEL") : -1, c.puzzlePlayed);
        EXPECT_EQ(LevelReached(save, RUN), c.runLevel);
        EXPECT_FALSE(save.HasKey("LEVEL"));
        EXPECT_FALSE(save.HasKey("PLAYED_LEVEL"));
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_NE(log.Lines().back().find("SAVE: moved"), std::string::npos) << log.Lines().back();

        const MemoryStore::Values after = save.Entries();
        EXPECT_FALSE(MigrateSharedProgress(save, 52, log)) << "a second start moves nothing";
        EXPECT_EQ(save.Entries(), after);
    }
}

// The fixture was written by the game before each mode had its own keys: three puzzle levels won,
// then two run levels, then one more puzzle level, all into one save (LEVEL 7, PLAYED_LEVEL 4).
TEST(SharedSaveMigration, ASaveWrittenByTheOlderGameOpensWithEveryModesProgress) {
    ScratchFolder folder("old-save");
    const std::filesystem::path save = folder / "save.db";
    // The session writes to its save, so it works on a copy and the fixture keeps its old form for
    // the next run.
    std::filesystem::copy_file(std::filesystem::path(WORDRUN_TESTS_DIR) / "app/fixtures/shared-progress-save.db", save);
    {
        // The inner block ends the session before the file is opened again, so the later checks
        // read what reached the disk. Inside it, the plain LEVEL is answered from the puzzle's own
        // keys; the raw store below no longer has a key of that name.
        Session session({.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR, .saveFile = save,
                         .build = "puzzle", .firstScene = 1});
        ASSERT_TRUE(session.Ready()) << session.Error();
        EXPECT_EQ(session.Progress().GetInt("LEVEL"), 5) << "the puzzle's own four wins";
        EXPECT_EQ(session.Progress().GetInt("PLAYED_LEVEL"), 4) << "the puzzle goes on at the same level";
    }
    DebugLog log;
    auto reopened = SqliteStore::Open(save.string(), log);
    EXPECT_EQ(LevelReached(*reopened, RUN), 3) << "the run's own two wins";
    EXPECT_FALSE(reopened->HasKey("LEVEL")) << "the move was saved";
}

class SeparateProgress : public ProgramTest {
protected:
    SeparateProgress() : ProgramTest("separate-progress") {}
};

TEST_F(SeparateProgress, BothModesPlayedIntoOneSaveKeepTheirOwnLevels) {
    const std::string save = (dir_ / "save.db").string();
    ASSERT_EQ(Run("bot --build puzzle --levels 3 --quiet --save " + save), 0) << Read("out.txt");
    ASSERT_EQ(Run("bot --build run --levels 2 --quiet --save " + save), 0) << Read("out.txt");
    // The lines are taken now because the next Run overwrites out.txt.
    const std::vector<std::string> run = OutLines();
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(run.front().rfind("level 1:", 0), 0) << "the run starts at its own first level: " << run.front();
    ASSERT_EQ(Run("bot --build puzzle --levels 1 --quiet --save " + save), 0) << Read("out.txt");
    const std::vector<std::string> puzzle = OutLines();
    ASSERT_FALSE(puzzle.empty());
    EXPECT_EQ(puzzle.front().rfind("level 4:", 0), 0) << "the puzzle goes on after its own wins: " << puzzle.front();

    DebugLog log;
    auto store = SqliteStore::Open(save, log);
    // Three wins and then one more take the puzzle from 1 to 5; two wins take the run from 1 to 3.
    EXPECT_EQ(LevelReached(*store, PUZZLE), 5);
    EXPECT_EQ(LevelReached(*store, RUN), 3);
    EXPECT_FALSE(store->HasKey("LEVEL"));
}

}  // namespace
