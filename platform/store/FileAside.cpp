// FileAside - renames without replacing: renameat2(RENAME_NOREPLACE) where the file system has it.
#include "platform/store/FileAside.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <stdio.h>

namespace {

// Builds one dated target name, then tries numbered variants of it for as long as the rename
// reports the name as taken. The main file's rename alone decides success. Only after it do the
// companions follow, to the name that was won, and a companion that cannot move adds to the error
// text while the result stays moved.
constexpr int kMaxAttempts = 100;
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames `from` to `to` unless `to` exists. Returns 0 or an errno value (EEXIST when `to` is taken).
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // This file system cannot rename without replacing: check first, then rename.
#endif
    // A failed existence check comes back as its own error, so an unknown state at `to` stops the
    // rename instead of counting as a free name.
    std::error_code ec;
    if (std::filesystem::exists(to, ec) || ec) return ec ? ec.value() : EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

FileAsideResult MoveFileAside(const std::string& path, const std::string& label) {
    FileAsideResult result;
    const std::string base = path + "." + label + "-" + LocalTimestamp();
    // Starting from EEXIST lets the first attempt run; after that, only a taken name keeps the
    // loop going.
    int error = EEXIST;
    for (int attempt = 1; attempt <= kMaxAttempts && error == EEXIST; ++attempt) {
        result.asidePath = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        error = RenameNoReplace(path, result.asidePath);
    }
    // After kMaxAttempts taken names the error is still EEXIST, so running out of names is
    // reported here too.
    if (error != 0) {
        result.error = std::strerror(error);
        result.asidePath.clear();
        return result;
    }
    result.moved = true;

    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        std::error_code ec;
        // A companion that is absent, or whose existence cannot be checked, is passed over without
        // a note.
        if (!std::filesystem::exists(companion, ec)) continue;
        if (int companionError = RenameNoReplace(companion, result.asidePath + suffix); companionError != 0)
            result.error += (result.error.empty() ? "" : "; ") + std::string("could not move ") + companion + ": " +
                            std::strerror(companionError);
    }
    return result;
}
