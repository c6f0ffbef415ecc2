// SavePath - resolves the save file from the command line, the environment and the XDG data folder, and
// the cache folder from the environment.
#include "platform/store/SavePath.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace {

// Works out the save path and the cache folder by trying sources in a fixed order and returning at
// the first usable one. The overloads without a lookup pass the process environment to those that
// take one. Both chains share the home folder step, where the user database is asked only if HOME
// gives nothing.
constexpr const char* kSaveInDataFolder = "wordrun/save.db";

std::optional<std::string> NonEmpty(std::optional<std::string> value) {
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::optional<std::string> HomeFromUserDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when the user has no entry and shows that only through a null
    // `found`, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    // pw_dir points into `buffer`, so the text is copied before the buffer goes.
    return NonEmpty(std::string(found->pw_dir));
}

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

std::string ResolveSavePath(const std::optional<std::string>& cliSave) {
    return ResolveSavePath(cliSave, ProcessEnvironment);
}

std::string ResolveSavePath(const std::optional<std::string>& cliSave, const EnvLookup& env) {
    if (auto path = NonEmpty(cliSave)) return *path;
    if (auto path = NonEmpty(env("WORDRUN_SAVE"))) return *path;
    // A relative value falls through to the home folder.
    if (auto data = NonEmpty(env("XDG_DATA_HOME")); data && std::filesystem::path(*data).is_absolute())
        return (std::filesystem::path(*data) / kSaveInDataFolder).string();
    auto home = NonEmpty(env("HOME"));
    if (!home) home = HomeFromUserDatabase();
    // With HOME=/home/u this gives /home/u/.local/share/wordrun/save.db.
    if (home) return (std::filesystem::path(*home) / ".local/share" / kSaveInDataFolder).string();
    return "wordrun-save.db";
}

std::string ResolveCacheFolder() { return ResolveCacheFolder(ProcessEnvironment); }

std::string ResolveCacheFolder(const EnvLookup& env) {
    if (auto cache = NonEmpty(env("XDG_CACHE_HOME")); cache && std::filesystem::path(*cache).is_absolute())
        return (std::filesystem::path(*cache) / "wordrun").string();
    auto home = NonEmpty(env("HOME"));
    if (!home) home = HomeFromUserDatabase();
    if (home) return (std::filesystem::path(*home) / ".cache/wordrun").string();
    return "";
}
