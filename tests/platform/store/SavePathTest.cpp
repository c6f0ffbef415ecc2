// ResolveSavePath: the command line wins, then WORDRUN_SAVE, then the XDG data folder, then HOME.
// ResolveCacheFolder: the XDG cache folder, then HOME.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/SavePath.h"

namespace {

// Checks the rules for the save path and the cache folder as tables, where a row holds the inputs
// and the path expected from them, and googletest makes one named case of it. The resolvers get a
// lookup function backed by the row's map in place of the real environment, so these cases give
// the same result on any machine. One last test leaves every variable unset and can check only the
// shape of the path, since the home folder depends on the account.
struct SavePathCase {
    const char* name;
    std::optional<std::string> cli;
    std::map<std::string, std::string> env;
    std::string expected;
};

class SavePathTest : public testing::TestWithParam<SavePathCase> {};

// Sets all three variables at once, so a row that uses it shows which source wins.
const std::map<std::string, std::string> kFullEnv = {
    {"WORDRUN_SAVE", "/env/save.db"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}};

// The command line and WORDRUN_SAVE name the file itself and are used as given. The other two name
// folders that get a tail: "/xdg" becomes "/xdg/wordrun/save.db". An empty text counts as unset at
// each level, and a relative XDG_DATA_HOME is passed over although a relative command-line path is
// kept.
const SavePathCase kCases[] = {
    {"CommandLineWins", "/cli/save.db", kFullEnv, "/cli/save.db"},
    {"RelativeCommandLineKeptAsGiven", "saves/mine.db", kFullEnv, "saves/mine.db"},
    {"EnvironmentNext", std::nullopt, kFullEnv, "/env/save.db"},
    {"EmptyCommandLineIsUnset", "", kFullEnv, "/env/save.db"},
    {"XdgDataHome", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/wordrun/save.db"},
    {"EmptyEnvironmentIsUnset", std::nullopt, {{"WORDRUN_SAVE", ""}, {"XDG_DATA_HOME", "/xdg"}},
     "/xdg/wordrun/save.db"},
    {"HomeWithoutXdg", std::nullopt, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/wordrun/save.db"},
    {"EmptyXdgFallsToHome", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
     "/home/ann/.local/share/wordrun/save.db"},
    {"RelativeXdgIsIgnored", std::nullopt, {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/ann"}},
     "/home/ann/.local/share/wordrun/save.db"},
};

TEST_P(SavePathTest, Resolves) {
    const SavePathCase& c = GetParam();
    // Gives nullopt for a name the row leaves out but "" for one it lists as empty, so the
    // resolver meets both forms of unset.
    const auto env = [&](const char* name) -> std::optional<std::string> {
        auto it = c.env.find(name);
        return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    EXPECT_EQ(ResolveSavePath(c.cli, env), c.expected);
}

// The last argument names each case after its row, so row names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SavePath, SavePathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SavePathCase>& p) { return p.param.name; });

struct CacheFolderCase {
    const char* name;
    std::map<std::string, std::string> env;
    std::string expected;
};

class CacheFolderTest : public testing::TestWithParam<CacheFolderCase> {};

// The result is a folder without a file name: "/xdg-cache" becomes "/xdg-cache/wordrun".
const CacheFolderCase kCacheCases[] = {
    {"XdgCacheHome", {{"XDG_CACHE_HOME", "/xdg-cache"}, {"HOME", "/home/ann"}}, "/xdg-cache/wordrun"},
    {"HomeWithoutXdg", {{"HOME", "/home/ann"}}, "/home/ann/.cache/wordrun"},
    {"EmptyXdgFallsToHome", {{"XDG_CACHE_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.cache/wordrun"},
    {"RelativeXdgIsIgnored", {{"XDG_CACHE_HOME", "rel/cache"}, {"HOME", "/home/ann"}}, "/home/ann/.cache/wordrun"},
    {"SaveSettingsPlayNoPart", {{"WORDRUN_SAVE", "/env/save.db"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
     "/home/ann/.cache/wordrun"},
};

TEST_P(CacheFolderTest, Resolves) {
    const CacheFolderCase& c = GetParam();
    const auto env = [&](const char* name) -> std::optional<std::string> {
        auto it = c.env.find(name);
        return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    EXPECT_EQ(ResolveCacheFolder(env), c.expected);
}

INSTANTIATE_TEST_SUITE_P(CacheFolder, CacheFolderTest, testing::ValuesIn(kCacheCases),
                         [](const testing::TestParamInfo<CacheFolderCase>& p) { return p.param.name; });

TEST(SavePathHomeTest, WithoutHomeTheUserDatabaseGivesTheHomeFolder) {
    // Every lookup misses, HOME included.
    const std::string path = ResolveSavePath(std::nullopt, [](const char*) { return std::nullopt; });
    EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
    const std::string tail = "/.local/share/wordrun/save.db";
    // Guards the subtraction below, which would wrap around for a shorter path, and demands some
    // home folder in front of the tail.
    ASSERT_GT(path.size(), tail.size());
    EXPECT_EQ(path.substr(path.size() - tail.size()), tail);
}

}  // namespace
