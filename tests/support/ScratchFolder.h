// ScratchFolder - a fresh, empty folder of one test's own under the system temp folder, removed with
// everything in it when the test is done; and whole-file reads and writes for tests.
#pragma once

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    // A new folder named "wordrun-<label>-XXXXXX" (mkdtemp makes the suffix unique).
    explicit ScratchFolder(const std::string& label = "test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }
    // The path of `relative` inside the folder, as text (for APIs that take strings).
    std::string File(const std::string& relative) const { return (path_ / relative).string(); }

    // Writes `bytes` to `relative`, making its folders; returns the file's path.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
    // The bytes of `relative`; empty when it cannot be read.
    std::string Read(const std::string& relative) const;
    void Remove(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

// The whole content of `file`; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);
// Replaces `file` with `bytes` (its folder must exist).
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);
