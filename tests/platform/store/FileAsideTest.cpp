// MoveFileAside: a new dated name every time, never over an existing file, companions moved along.
#include <ctime>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"
#include "platform/store/FileAside.h"

namespace fs = std::filesystem;

namespace {

// Checks how MoveFileAside names the file it moves, what happens to SQLite's companion files and
// how a missing source is reported. Each test fills its own scratch folder with known bytes, makes
// one call and reads the result and the folder back. Stamp rebuilds the local-time part of a dated
// name, so a test can occupy such names before the call.
std::string Stamp(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TEST(FileAsideTest, NeverReplacesAFileThatHoldsTheDatedName) {
    ScratchFolder dir;
    const std::string path = dir.File("save.db");
    WriteFileBytes(path, "damaged bytes");
    // Take the dated names of the seconds around the call, so that whichever second it sees is taken.
    const std::time_t now = std::time(nullptr);
    // Four names are taken, from now - 1 to now + 2, and each file holds its own stamp, so a
    // replaced one no longer matches its name.
    for (std::time_t at = now - 1; at <= now + 2; ++at) WriteFileBytes(path + ".damaged-" + Stamp(at), Stamp(at));

    const FileAsideResult result = MoveFileAside(path, "damaged");

    ASSERT_TRUE(result.moved) << result.error;
    // With the plain dated name taken, the moved file gets the same name plus "-2".
    EXPECT_EQ(result.asidePath.substr(result.asidePath.size() - 2), "-2") << result.asidePath;
    EXPECT_EQ(ReadFileBytes(result.asidePath), "damaged bytes");
    EXPECT_FALSE(fs::exists(path));
    for (std::time_t at = now - 1; at <= now + 2; ++at)
        EXPECT_EQ(ReadFileBytes(path + ".damaged-" + Stamp(at)), Stamp(at)) << "an earlier file was replaced";
}

TEST(FileAsideTest, SqliteCompanionFilesGoAlong) {
    ScratchFolder dir;
    const std::string path = dir.File("save.db");
    WriteFileBytes(path, "main");
    WriteFileBytes(path + "-wal", "log");
    WriteFileBytes(path + "-journal", "journal");

    const FileAsideResult result = MoveFileAside(path, "damaged");

    ASSERT_TRUE(result.moved) << result.error;
    // No "-shm" file was made here, and its absence must not count as an error.
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(ReadFileBytes(result.asidePath + "-wal"), "log");
    EXPECT_EQ(ReadFileBytes(result.asidePath + "-journal"), "journal");
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-journal"));
}

TEST(FileAsideTest, MissingFileIsReportedNotInvented) {
    ScratchFolder dir;
    const FileAsideResult result = MoveFileAside(dir.File("absent.db"), "damaged");
    EXPECT_FALSE(result.moved);
    EXPECT_EQ(result.asidePath, "");
    EXPECT_NE(result.error, "");
}

}  // namespace
