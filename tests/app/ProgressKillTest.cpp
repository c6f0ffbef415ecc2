// ProgressKillTest - the bot plays puzzle levels into a save file and is killed at random moments; after
// every kill the save opens with its level pair whole (LEVEL one past PLAYED_LEVEL while the levels go in
// catalogue order), never a new LEVEL beside an old PLAYED_LEVEL. Past the catalogue's end the played
// level is a random pick within the catalogue.
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProgramTest.h"
#include "platform/core/DebugLog.h"
#include "platform/store/ScopedStore.h"
#include "platform/store/SqliteStore.h"
#include "shell/ModeProgress.h"
#include "word/WordManager.h"

extern char** environ;

namespace {

// Whether the save at `path` holds a LEVEL yet, as another program reading it would see.
bool HoldsALevel(const std::string& path) {
    sqlite3* db = nullptr;
    bool holds = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM kv WHERE key = 'puzzle/LEVEL'", -1, &s, nullptr) == SQLITE_OK)
            holds = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return holds;
}

// Checks the level pair of the save at `path` after a kill and counts it in `pairsSeen`. False when the
// save has gone past the catalogue's `levels`, where the played level is a random pick.
bool CheckPair(const std::string& path, int levels, int round, int& pairsSeen) {
    DebugLog log;
    log.SetEcho(false);
    auto whole = SqliteStore::Open(path, log);
    ScopedStore puzzle(*whole, std::string(mode_progress::PUZZLE));
    KeyValueStore* store = &puzzle;
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    const bool level = store->HasKey(WordManager::LEVEL_KEY), played = store->HasKey(WordManager::PLAYED_LEVEL_KEY);
    EXPECT_EQ(level, played) << "round " << round;
    if (!level || !played) return true;
    ++pairsSeen;
    const int number = store->GetInt(WordManager::LEVEL_KEY), index = store->GetInt(WordManager::PLAYED_LEVEL_KEY);
    if (number <= levels) {
        EXPECT_EQ(number, index + 1) << "round " << round;
        return true;
    }
    EXPECT_GE(index, 0) << "round " << round << ", level " << number;
    EXPECT_LT(index, levels) << "round " << round << ", level " << number;
    return false;
}

class ProgressKill : public ProgramTest {
protected:
    ProgressKill() : ProgramTest("kill") {}
};

TEST_F(ProgressKill, KilledWhileWritingProgressTheSaveKeepsEveryPairWhole) {
    const std::string save = (dir_ / "save.db").string();
    const int levels = ShippedPuzzleLevels();
    std::mt19937 random(2024);
    int pairsSeen = 0;
    for (int round = 0; round < 8; ++round) {
        const char* argv[] = {WORDRUN_BINARY, "bot", "--quiet", "--levels", "all", "--save", save.c_str(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, WORDRUN_BINARY, &quiet, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&quiet);
        // From the first level written on (start-up takes longer on a busy machine), a random moment.
        for (int wait = 0; wait < 2000 && !HoldsALevel(save); ++wait) usleep(10000);
        usleep(static_cast<useconds_t>(random() % 300000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (CheckPair(save, levels, round, pairsSeen)) continue;
        // A fast build gets past the catalogue's end in a few rounds: the next round starts a new save.
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with("save.db")) std::filesystem::remove(entry.path());
    }
    EXPECT_GT(pairsSeen, 0) << "no kill came after a level was written: the test proved nothing";
}

}  // namespace
