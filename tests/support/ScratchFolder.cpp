// ScratchFolder - a fresh, empty folder of one test's own, removed afterwards.
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

// Owns one temporary folder from construction to destruction, with the file helpers resolving
// their relative names against it. The constructor throws if the folder cannot be made, so a
// finished object has a folder to work in.
ScratchFolder::ScratchFolder(const std::string& label) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("wordrun-" + label + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place and creates the folder, so pattern must be a writable
    // string and holds the real path only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overloads report failures without throwing, since an exception leaving a
    // destructor would end the test program.
    std::error_code ec;
    // A test may have taken write permission away from the folder; give it back so everything can go.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchFolder::Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    WriteFileBytes(file, bytes);
    return file;
}

std::string ScratchFolder::Read(const std::string& relative) const { return ReadFileBytes(path_ / relative); }

void ScratchFolder::Remove(const std::string& relative) const { std::filesystem::remove(path_ / relative); }

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that did not open gives an iterator already at its end, hence the empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are flushed before a
    // caller reads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
