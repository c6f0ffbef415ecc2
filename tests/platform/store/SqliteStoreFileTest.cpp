// SqliteStore on disk: values outlive the process (even a kill), bad files are set aside, no file means memory.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/CaseName.h"
#include "support/ScratchFolder.h"
#include "platform/core/DebugLog.h"
#include "platform/store/SqliteSaveFile.h"
#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

// Runs SqliteStore on real files in a scratch folder: reopened saves, a second connection, a held
// write lock, killed writers, damaged or foreign files, and places that cannot hold a save. A test
// prepares savePath, opens it and judges the outcome by the values, IsPersistent() and
// IsSaveFailing(), the log lines and the files left behind. Where it matters what reached the
// file, the first store is closed and a new one opened. Forked children make no googletest checks;
// the parent reads their outcome from a pipe or from the save.
class SqliteStoreFileTest : public testing::Test {
protected:
    SqliteStoreFileTest() { log.SetEcho(false); }

    // Reads savePath at the time of the call, so a test may point it elsewhere first.
    std::unique_ptr<SqliteStore> OpenSave() { return SqliteStore::Open(savePath, log); }

    // Every file in the temp folder whose name starts with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        // Subfolders are listed but not entered, the order is whatever the file system gives, and
        // an empty prefix matches every entry.
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
        return found;
    }

    ScratchFolder dir;
    DebugLog log;
    // Needs dir in its initializer, so it must stay declared below it.
    std::string savePath = dir.File("save.db");
};

// Runs SQL on a file directly, the way another program (or a hand edit) would.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // error is still null when the SQL succeeded, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST_F(SqliteStoreFileTest, ValuesSurviveReopenAndFoldersAreCreated) {
    // Neither folder exists yet, so opening the save has to create both.
    savePath = dir.File("deep/er/save.db");
    {
        auto store = OpenSave();
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->FilePath(), savePath);
        store->SetInt("coins", 1250);
        store->SetFloat("volume", 0.35f);
        store->SetString("name", "Zo\xC3\xAB");
        store->SetInt("temporary", 1);
        store->DeleteKey("temporary");
    }
    auto store = OpenSave();
    EXPECT_EQ(store->GetInt("coins"), 1250);
    EXPECT_EQ(store->GetFloat("volume"), 0.35f);
    EXPECT_EQ(store->GetString("name"), "Zo\xC3\xAB");
    EXPECT_FALSE(store->HasKey("temporary"));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

// Both stores stay open throughout, so neither may answer reads from a copy it took when it was
// opened.
TEST_F(SqliteStoreFileTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    auto first = OpenSave();
    auto second = OpenSave();
    ASSERT_TRUE(second->IsPersistent()) << "a second copy of the game must not be locked out";
    first->SetInt("level", 4);
    EXPECT_EQ(second->GetInt("level"), 4);
    second->DeleteAll();
    EXPECT_FALSE(first->HasKey("level"));
}

// What another program reading the file sees: the value of `key` as the file holds it, or -1.
int IntInFile(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    // Opened read-only so that looking at the file cannot change it.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            // A length of -1 makes SQLite read the key up to its first zero byte, so this helper
            // is only for keys without one.
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
        }
        sqlite3_finalize(s);
    }
    // sqlite3_open_v2 usually gives a handle even when it fails, so it is closed on both paths.
    sqlite3_close(db);
    return value;
}

// Another copy of the game (or any program) holding the write lock longer than the store waits.
TEST_F(SqliteStoreFileTest, AWriteTheFileRefusesGoesOnInMemoryAndReachesTheFileLater) {
    auto store = OpenSave();
    // Puts the pair 1/0 in the file, the state it must keep while the lock is held.
    store->Apply(StoreBatch().SetInt("LEVEL", 1).SetInt("PLAYED_LEVEL", 0));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(savePath.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, and still lets
    // readers in, so IntInFile works meanwhile.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->Apply(StoreBatch().SetInt("LEVEL", 2).SetInt("PLAYED_LEVEL", 1));  // waits out the busy timeout

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("STORE: could not write keys 'LEVEL', 'PLAYED_LEVEL' in '" + savePath + "'"),
              std::string::npos)
        << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("memory"), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(store->IsSaveFailing());
    // Persistence describes the present state: false while values live in memory only, true again
    // once a write gets through.
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("LEVEL"), 2) << "play goes on from the refused write";
    EXPECT_EQ(store->GetInt("PLAYED_LEVEL"), 1);
    EXPECT_EQ(IntInFile(savePath, "LEVEL"), 1) << "the file keeps its last whole pair";
    EXPECT_EQ(IntInFile(savePath, "PLAYED_LEVEL"), 0);

    store->Apply(StoreBatch().SetInt("LEVEL", 3).SetInt("PLAYED_LEVEL", 2));  // tries once, without waiting
    EXPECT_EQ(store->GetInt("LEVEL"), 3);
    EXPECT_EQ(log.Lines().size(), 1u) << "the player hears of it once";
    EXPECT_EQ(IntInFile(savePath, "LEVEL"), 1);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // A write to an unrelated key carries the held-back ones along: the file must end up with 3, 2
    // and 5, although the batch holding 3/2 was refused.
    store->SetInt("coins", 5);
    EXPECT_FALSE(store->IsSaveFailing());
    EXPECT_TRUE(store->IsPersistent());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find("takes writes again"), std::string::npos) << log.Lines()[1];
    // Closed first, so that the values below come from the file and not from this store's memory.
    store.reset();
    auto reopened = OpenSave();
    EXPECT_EQ(reopened->GetInt("LEVEL"), 3);
    EXPECT_EQ(reopened->GetInt("PLAYED_LEVEL"), 2);
    EXPECT_EQ(reopened->GetInt("coins"), 5);
}

// A folder where SQLite cannot make its write-ahead log (read-only, or the name taken by a folder, which
// stops root as well): the save is still read, and play goes on from its values.
TEST_F(SqliteStoreFileTest, ASaveThatCannotBeWrittenIsStillRead) {
    {
        auto store = OpenSave();
        store->Apply(StoreBatch().SetInt("LEVEL", 14).SetInt("PLAYED_LEVEL", 13).SetString("name", "Zo\xC3\xAB"));
    }
    // The store above has to be closed by now: closing the last connection removes SQLite's own
    // "-wal" file and frees the name for the folder.
    fs::create_directory(savePath + "-wal");
    const std::string before = ReadFileBytes(savePath);

    auto store = OpenSave();

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("STORE: cannot write save file '" + savePath + "'"), std::string::npos)
        << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("read its 3 values"), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(store->IsSaveFailing());
    EXPECT_EQ(store->GetInt("LEVEL"), 14);
    EXPECT_EQ(store->GetInt("PLAYED_LEVEL"), 13);
    EXPECT_EQ(store->GetString("name"), "Zo\xC3\xAB");
    // This batch lives in memory only: LEVEL reads 15 while the file's bytes stay the same.
    store->Apply(StoreBatch().SetInt("LEVEL", 15).SetInt("PLAYED_LEVEL", 14));
    EXPECT_EQ(store->GetInt("LEVEL"), 15);
    EXPECT_EQ(ReadFileBytes(savePath), before) << "a file that cannot be written is left as it was";
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A save holding a pair and a name, closed so that everything is in the main file.
void WriteSmallSave(const std::string& path) {
    // A log of its own keeps the fixture's log empty, so tests can count lines from zero.
    DebugLog quiet;
    quiet.SetEcho(false);
    // The store is a temporary that dies at the end of this statement, and that closes the
    // database.
    SqliteStore::Open(path, quiet)->Apply(
        StoreBatch().SetInt("LEVEL", 5).SetInt("PLAYED_LEVEL", 4).SetString("name", "Ann"));
}

// Damage SQLite's own checks do not see: whatever a changed byte does, each value reads as written or
// not at all (a key renamed or a number changed is set aside, never trusted), and the file is kept.
TEST_F(SqliteStoreFileTest, SilentDamageIsNeverReadAsAValue) {
    WriteSmallSave(savePath);
    const std::string original = ReadFileBytes(savePath);
    ASSERT_GT(original.size(), 64u);
    // The first damage is a file one byte short; the loop adds 40 more, each with a single changed
    // byte.
    std::vector<std::string> damages = {original.substr(0, original.size() - 1)};
    // SQLite fills a page with row content from its end backwards, so bytes near the end of the
    // file are likely to belong to a row.
    for (std::size_t back = 1; back <= 40; ++back) {
        std::string bytes = original;
        // XOR with a nonzero value always changes the byte, so no round tests an undamaged file.
        bytes[bytes.size() - back] = static_cast<char>(bytes[bytes.size() - back] ^ 0x5A);
        damages.push_back(bytes);
    }
    int setAside = 0;
    for (std::size_t d = 0; d < damages.size(); ++d) {
        // A folder per round, so that a file moved aside or a companion of one round cannot affect
        // the next.
        ScratchFolder each("store");
        const std::string path = each.File("save.db");
        WriteFileBytes(path, damages[d]);
        DebugLog quiet;
        quiet.SetEcho(false);
        auto store = SqliteStore::Open(path, quiet);
        // The default equals the value written, so the check passes if the value is intact or
        // absent and fails on anything else: a 5 turned into 95 would read as 95.
        EXPECT_EQ(store->GetInt("LEVEL", 5), 5) << "damage " << d;
        EXPECT_EQ(store->GetInt("PLAYED_LEVEL", 4), 4) << "damage " << d;
        EXPECT_EQ(store->GetString("name", "Ann"), "Ann") << "damage " << d;
        // A value may go missing only if the log tells where the damaged file went.
        const bool lost = !store->HasKey("LEVEL") || !store->HasKey("PLAYED_LEVEL") || !store->HasKey("name");
        if (lost) {
            ++setAside;
            EXPECT_TRUE(quiet.Contains("moved it to")) << "damage " << d << " lost a value without a word";
        }
    }
    // The checks above would also pass if no changed byte ever hit a value; at least one round has
    // to lose something.
    EXPECT_GT(setAside, 0) << "no damage was caught at all: the check is not looked at";
}

TEST_F(SqliteStoreFileTest, ADamagedSaveKeepsTheValuesThatPassTheirCheck) {
    WriteSmallSave(savePath);
    // The statement is valid SQL and leaves the file sound for SQLite; only the check stored with
    // the row, made for 5, no longer fits.
    RunSql(savePath, "UPDATE kv SET value = 42 WHERE key = 'LEVEL'");  // what a flipped bit can do

    auto store = OpenSave();

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("1 value fails its check ('LEVEL')"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("with the 2 values that pass their check"), std::string::npos) << log.Lines()[0];
    // The whole damaged file is kept under its dated name even though two of its three values
    // carry on in the new save.
    EXPECT_EQ(FilesStartingWith("save.db.damaged-").size(), 1u);
    EXPECT_FALSE(store->HasKey("LEVEL"));
    EXPECT_EQ(store->GetInt("PLAYED_LEVEL"), 4);
    EXPECT_EQ(store->GetString("name"), "Ann");
    EXPECT_TRUE(store->IsPersistent());
    store.reset();
    EXPECT_EQ(OpenSave()->GetString("name"), "Ann");
}

// Saves written before rows carried a check are read as they are and given their checks.
TEST_F(SqliteStoreFileTest, AnOlderSaveWithoutChecksIsUpgradedInPlace) {
    // Builds the layout without checks by hand, with version 1. The application id marks the file
    // as a save, so it is upgraded and not set aside as another program's database.
    RunSql(savePath, ("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value ANY NOT NULL) STRICT,"
                      " WITHOUT ROWID; INSERT INTO kv VALUES ('LEVEL', 'int', 7), ('name', 'string', 'Bo');"
                      "PRAGMA application_id = " + std::to_string(kSaveApplicationId) + "; PRAGMA user_version = 1;")
                         .c_str());
    {
        auto store = OpenSave();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("LEVEL"), 7);
        EXPECT_EQ(store->GetString("name"), "Bo");
    }
    // Shows that the first open stored checks: without one, the 8 would simply be read.
    RunSql(savePath, "UPDATE kv SET value = 8 WHERE key = 'LEVEL'");
    auto store = OpenSave();
    EXPECT_FALSE(store->HasKey("LEVEL")) << "the upgraded file checks its values";
    EXPECT_EQ(store->GetString("name"), "Bo");
    // One line for both opens together: the upgrade is silent and only the failed check is
    // reported.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A writer killed at random moments while it applies pairs of keys: every kill leaves a whole pair.
TEST_F(SqliteStoreFileTest, KillsDuringBatchesNeverLeaveHalfAPair) {
    // The fixed seed repeats the same delays, though where a kill lands still varies with the
    // machine.
    std::mt19937 random(7);
    int lastLevel = 0;
    // All rounds share one file, so each child carries on from the level the last one reached.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DebugLog childLog;
            childLog.SetEcho(false);
            auto store = SqliteStore::Open(savePath, childLog);
            // The loop has no end, so the child never returns into the test runner; only the kill
            // stops it. On a new file the first pair is 2/1.
            for (int level = store->GetInt("LEVEL", 1) + 1;; ++level)
                store->Apply(StoreBatch().SetInt("LEVEL", level).SetInt("PLAYED_LEVEL", level - 1));
        }
        // Sleeps 2000 to 21999 microseconds, so kills may fall during opening, between batches or
        // within one.
        usleep(2000 + static_cast<useconds_t>(random() % 20000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Waits until the child is really gone, so nothing else has the file open when the store
        // is opened next.
        ASSERT_EQ(waitpid(child, &status, 0), child);

        auto store = OpenSave();
        const int level = store->GetInt("LEVEL", 1), played = store->GetInt("PLAYED_LEVEL", 0);
        // Half a batch would show as a gap other than one, such as 6/4. A kill before the first
        // commit leaves the defaults 1 and 0, which fit as well.
        EXPECT_TRUE(level == played + 1 || (level == 1 && !store->HasKey("LEVEL"))) << level << "/" << played;
        // Going back to an earlier level would mean that a pair seen in the last round has
        // vanished.
        EXPECT_GE(level, lastLevel) << "a committed pair was lost";
        lastLevel = level;
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

TEST_F(SqliteStoreFileTest, WriteSurvivesSigkillRightAfterItReturns) {
    // The child writes one byte once both of its writes have returned, so the kill cannot come too
    // early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        DebugLog childLog;
        childLog.SetEcho(false);
        auto store = SqliteStore::Open(savePath, childLog);
        store->SetInt("coins", 1234);
        store->SetString("last-level", "run-07");
        // Tells the parent whether the values went to the file; a store that fell back to memory
        // would make the rest meaningless.
        const char done = store->IsPersistent() ? 'y' : 'n';
        // _exit leaves at once, without destructors or exit handlers, so the child never runs the
        // rest of the test program.
        if (write(ready[1], &done, 1) != 1) _exit(2);
        for (;;) pause();  // killed here, with the store still open and nothing flushed at exit
    }
    // The parent must give up its own writing end: otherwise the read below would wait forever if
    // the child died without a word.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child died from the signal and did not exit by itself, which could have
    // closed the store in order.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(done, 'y');

    auto store = OpenSave();
    EXPECT_EQ(store->GetInt("coins"), 1234);
    EXPECT_EQ(store->GetString("last-level"), "run-07");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

TEST_F(SqliteStoreFileTest, EmptyFileIsTakenAsANewSave) {
    // SQLite treats a file of zero bytes as an empty database, so there is nothing to set aside.
    WriteFileBytes(savePath, "");
    auto store = OpenSave();
    store->SetInt("k", 1);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(FilesStartingWith("save.db.damaged"), std::vector<std::string>{});
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

// A file that is not a usable save, made by one of these functions.
struct BadSave {
    const char* name;
    // Must leave a closed file without companions at path, because the test first asserts that
    // nothing named "save.db-..." exists.
    std::function<void(const std::string& path)> make;
};

// Takes WithParamInterface, not TestWithParam, because the fixture already brings testing::Test
// and a second copy of that base would clash.
class BadSaveFileTest : public SqliteStoreFileTest, public testing::WithParamInterface<BadSave> {};

const BadSave kBadSaves[] = {
    {"RandomBytes",
     [](const std::string& path) {
         // A fixed seed gives the same bytes in each run, so a failure can be repeated.
         std::mt19937 random(20240611);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
         WriteFileBytes(path, bytes);
     }},
    {"OtherProgramsDatabase",
     [](const std::string& path) {
         RunSql(path, "CREATE TABLE highscores (name TEXT, score INTEGER); INSERT INTO highscores VALUES ('ann', 9);");
     }},
    {"OtherProgramsKvTable",
     [](const std::string& path) {
         // The table has the expected name but the file carries no application id, so a matching
         // name is not enough to adopt it.
         RunSql(path, "CREATE TABLE kv (key TEXT PRIMARY KEY, kind TEXT, value ANY) STRICT, WITHOUT ROWID;"
                      "INSERT INTO kv VALUES ('a', 'int', 1);");
     }},
    {"NewerLayoutVersion",
     [](const std::string& path) {
         DebugLog quiet;
         quiet.SetEcho(false);
         SqliteStore::Open(path, quiet)->SetInt("coins", 5);
         // One above the version this code writes, everything else being a valid save.
         RunSql(path, ("PRAGMA user_version = " + std::to_string(kSaveSchemaVersion + 1) + ";").c_str());
     }},
    {"UnsupportedFileFormat",  // header bytes 18 and 19 name a file format newer than any SQLite reads
     [](const std::string& path) {
         DebugLog quiet;
         quiet.SetEcho(false);
         SqliteStore::Open(path, quiet)->SetInt("coins", 5);
         std::string bytes = ReadFileBytes(path);
         bytes[18] = bytes[19] = 9;
         WriteFileBytes(path, bytes);
     }},
    {"IncompatibleColumns",
     [](const std::string& path) {
         // Id and version are right here, so only the columns, with no kind among them, give the
         // file away.
         const std::string sql = "CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT); PRAGMA application_id = " +
                                 std::to_string(kSaveApplicationId) +
                                 "; PRAGMA user_version = " + std::to_string(kSaveSchemaVersion) + ";";
         RunSql(path, sql.c_str());
     }},
    {"AddedTrigger",
     [](const std::string& path) {
         DebugLog quiet;
         quiet.SetEcho(false);
         SqliteStore::Open(path, quiet)->SetInt("coins", 5);
         // With this trigger each insert would empty the table, so a write would succeed and its
         // value vanish at once.
         RunSql(path, "CREATE TRIGGER t AFTER INSERT ON kv BEGIN DELETE FROM kv; END;");
     }},
    {"CorruptPage",
     [](const std::string& path) {
         {
             DebugLog quiet;
             quiet.SetEcho(false);
             auto store = SqliteStore::Open(path, quiet);
             // 400 values of 200 bytes make 80000 bytes before any overhead, well past the three
             // pages the size check below asks for.
             for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
         }  // closing folds the write-ahead log into the file
         std::string bytes = ReadFileBytes(path);
         ASSERT_GT(bytes.size(), 3u * 4096u);
         // Overwrites bytes 4096 to 12287 and spares the first 4096, so the SQLite header stays
         // intact and the damage lies deeper in the file.
         for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31 + 7);
         WriteFileBytes(path, bytes);
     }},
};

TEST_P(BadSaveFileTest, IsMovedAsideWithOneLogLineAndPlayGoesOnEmpty) {
    GetParam().make(savePath);
    ASSERT_EQ(FilesStartingWith("save.db-"), std::vector<std::string>{}) << "the bad file must stand alone";
    const std::string original = ReadFileBytes(savePath);
    ASSERT_FALSE(original.empty());

    auto store = OpenSave();

    const std::vector<std::string> aside = FilesStartingWith("save.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFileBytes(aside[0]), original);
    // One line must name both the save and the place it went to, so a player can find the old
    // file.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("STORE: "), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("'" + savePath + "'"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("'" + aside[0] + "'"), std::string::npos) << log.Lines()[0];

    ASSERT_TRUE(store->IsPersistent());
    // Several of the bad files were real saves with "coins" at 5; none of that may show through,
    // so the default 3 comes back.
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", 3), 3);
    store->SetInt("coins", 8);
    store.reset();
    EXPECT_EQ(OpenSave()->GetInt("coins"), 8);
    EXPECT_EQ(log.Lines().size(), 1u) << "the fresh save opens cleanly";
}

INSTANTIATE_TEST_SUITE_P(SqliteStore, BadSaveFileTest, testing::ValuesIn(kBadSaves),
                         [](const testing::TestParamInfo<BadSave>& p) { return p.param.name; });

// Places where no save file can be made or used.
struct UnusableLocation {
    const char* name;
    // Runs before the test lists the folder, so whatever it creates counts as having been there.
    std::function<std::string(const ScratchFolder& dir)> make;  // returns the save path to try
};

class UnusableLocationTest : public SqliteStoreFileTest, public testing::WithParamInterface<UnusableLocation> {};

const UnusableLocation kUnusableLocations[] = {
    {"FolderBelowAFile",
     [](const ScratchFolder& dir) {
         // A plain file stands where a folder is needed, which stops root too, so this case needs
         // no switch of user.
         WriteFileBytes(dir.File("plain-file"), "not a folder");
         return dir.File("plain-file/wordrun/save.db");
     }},
    {"PathIsAFolder",
     [](const ScratchFolder& dir) {
         // A folder at the save path must be left where it is, not moved aside like a damaged
         // file.
         fs::create_directory(dir.File("save.db"));
         return dir.File("save.db");
     }},
};

TEST_P(UnusableLocationTest, FallsBackToMemoryWithOneLogLine) {
    savePath = GetParam().make(dir);
    // The empty prefix lists everything, so the comparison at the end notices a renamed as well as
    // an added entry.
    const auto before = FilesStartingWith("");

    auto store = OpenSave();

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("STORE: "), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(savePath), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("memory"), std::string::npos) << log.Lines()[0];
    EXPECT_FALSE(store->IsPersistent());
    // A store in memory still has to hold values for the session.
    store->SetString("name", "kept for this session");
    EXPECT_EQ(store->GetString("name"), "kept for this session");
    EXPECT_EQ(FilesStartingWith(""), before) << "nothing is renamed or created";
}

INSTANTIATE_TEST_SUITE_P(SqliteStore, UnusableLocationTest, testing::ValuesIn(kUnusableLocations),
                         [](const testing::TestParamInfo<UnusableLocation>& p) { return p.param.name; });

// What a session saw when it opened a damaged save that could not be moved aside.
struct ImmovableOutcome {
    // The defaults are the answers the test rejects, so an outcome that was never filled in cannot
    // pass.
    bool persistent = true;
    bool keepsValues = false;  // a value written during play is read back
    std::vector<std::string> log;
};

// Makes no googletest checks because it may run in a forked child; it returns plain data that can
// be sent through a pipe.
ImmovableOutcome OpenImmovable(const std::string& path) {
    DebugLog log;
    log.SetEcho(false);
    auto store = SqliteStore::Open(path, log);
    ImmovableOutcome seen;
    seen.persistent = store->IsPersistent();
    store->SetInt("k", 1);
    seen.keepsValues = store->GetInt("k") == 1;
    seen.log = log.Lines();
    return seen;
}

// Runs OpenImmovable as the unprivileged user "nobody" in a child process, with the folder and the file
// given to that user first: root may rename inside a read-only folder, a player may not. Empty (and
// `why` says so) when this process cannot switch users.
std::optional<ImmovableOutcome> OpenImmovableAsNobody(const std::string& path, std::string& why) {
    const passwd* nobody = getpwnam("nobody");
    // getpwnam gives null when there is no such user; 65534 is the customary number for it.
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    // Handing files to another user normally takes root's rights. The user must own both folder
    // and file so that the folder's permission bits are what stops it.
    if (chown(fs::path(path).parent_path().c_str(), uid, gid) != 0 || chown(path.c_str(), uid, gid) != 0) {
        why = std::string("cannot give the folder to nobody: ") + std::strerror(errno);
        return std::nullopt;
    }
    int report[2];
    if (pipe(report) != 0) {
        why = "no pipe";
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        std::string text;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
            text = std::string("!cannot become nobody: ") + std::strerror(errno);
        } else {
            const ImmovableOutcome seen = OpenImmovable(path);
            // The report is two digits and then one log line per row: "01" means not persistent
            // but values kept. A leading "!" marks a failure to switch user instead.
            text = std::string(seen.persistent ? "1" : "0") + (seen.keepsValues ? "1" : "0");
            for (const std::string& line : seen.log) text += "\n" + line;
        }
        const char* at = text.data();
        // write may take fewer bytes than it is offered, so the loop goes on from where it
        // stopped.
        for (std::size_t left = text.size(); left > 0;) {
            const ssize_t n = write(report[1], at, left);
            if (n <= 0) _exit(2);
            at += n;
            left -= static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    // While the parent holds a writing end, the read loop below would never see the end of the
    // report.
    close(report[1]);
    std::string text;
    char buffer[512];
    // The pipe is emptied before waitpid: a child with a report larger than the pipe holds would
    // block on writing while the parent waited for it.
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Under two characters means that the child ended before it could report both flags.
    if (text.rfind("!", 0) == 0 || text.size() < 2) {
        why = text.empty() ? "the child process reported nothing" : text.substr(1);
        return std::nullopt;
    }
    ImmovableOutcome seen;
    seen.persistent = text[0] == '1';
    seen.keepsValues = text[1] == '1';
    // What follows the two digits starts with a newline, so the first row is empty and is skipped
    // below.
    std::istringstream lines(text.substr(2));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) seen.log.push_back(line);
    return seen;
}

// A damaged save that cannot be moved aside, made by one of these.
struct ImmovableSave {
    const char* name;
    std::function<std::string(const ScratchFolder& dir)> path;  // where the save lies
    bool readOnlyFolder;                                        // its folder is made read-only
};

class ImmovableDamagedSaveTest : public SqliteStoreFileTest, public testing::WithParamInterface<ImmovableSave> {};

// The long name has 243 characters and opens normally; ".damaged-" and a 15-character date add 24
// and make 267, which is over the limit.
const ImmovableSave kImmovableSaves[] = {
    {"ReadOnlyFolder", [](const ScratchFolder& dir) { return dir.File("save.db"); }, true},
    // The dated aside name would pass the file system's 255-byte limit on a name, for any user.
    {"AsideNameTooLong", [](const ScratchFolder& dir) { return dir.File(std::string(240, 's') + ".db"); }, false},
};

TEST_P(ImmovableDamagedSaveTest, IsLeftAloneAndPlayGoesOnInMemory) {
    const std::string path = GetParam().path(dir);
    // 4096 letters carry no SQLite header, so the file counts as damaged, not as new or empty.
    const std::string damaged(4096, 'x');
    WriteFileBytes(path, damaged);

    ImmovableOutcome seen;
    if (GetParam().readOnlyFolder) {
        // Read and enter rights let the file be found and opened, while renaming or creating
        // anything in the folder is refused.
        fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        std::string why;
        std::optional<ImmovableOutcome> opened;
        // Root is not held back by permission bits, so the case would prove nothing if it ran as
        // root.
        if (geteuid() == 0) opened = OpenImmovableAsNobody(path, why);
        else opened = OpenImmovable(path);
        // Restored before the skip and the assertions, which may leave the test early; the folder
        // has to be writable again to be cleaned up.
        fs::permissions(dir.Path(), fs::perms::owner_all);
        if (!opened) GTEST_SKIP() << "running as root, and " << why;
        seen = *opened;
    } else {
        seen = OpenImmovable(path);
    }

    ASSERT_EQ(seen.log.size(), 1u);
    EXPECT_NE(seen.log[0].find("could not be moved aside"), std::string::npos) << seen.log[0];
    EXPECT_NE(seen.log[0].find("'" + path + "'"), std::string::npos) << seen.log[0];
    EXPECT_FALSE(seen.persistent);
    EXPECT_TRUE(seen.keepsValues) << "play goes on with values kept in memory";
    EXPECT_EQ(ReadFileBytes(path), damaged);
    // The list holds just the save itself, so no aside file, companion or new save was left next
    // to it.
    EXPECT_EQ(FilesStartingWith(""), std::vector<std::string>{path}) << "nothing is renamed or created";
}

INSTANTIATE_TEST_SUITE_P(SqliteStore, ImmovableDamagedSaveTest, testing::ValuesIn(kImmovableSaves),
                         NameFrom<&ImmovableSave::name>{});

}  // namespace
