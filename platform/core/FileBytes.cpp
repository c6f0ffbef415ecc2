// FileBytes - whole-file reads over stdio.
#include "platform/core/FileBytes.h"

#include <cstdio>
#include <memory>

namespace {
struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* problem) {
    const std::unique_ptr<std::FILE, CloseFile> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        if (problem) *problem = "cannot open the file";
        return std::nullopt;
    }
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, in.get());
        bytes.append(chunk, got);
        if (got < sizeof chunk) break;
    }
    // A folder opens on some systems and fails at the first read.
    if (std::ferror(in.get())) {
        if (problem) *problem = "cannot read the file";
        return std::nullopt;
    }
    return bytes;
}
