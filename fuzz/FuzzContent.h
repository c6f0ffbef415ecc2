// FuzzContent - a scratch content folder for the fuzz targets: the shipped content, seen through links,
// with room for the one file each input becomes; and the session that loads from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class Session;

namespace fuzz {

// The folder, made on first use: every top-level folder of the shipped content is a real folder here
// whose entries link to the shipped ones, so a fuzz file can sit beside them without touching them;
// only its puzzle/levels.json is SmallCatalogue().
const std::filesystem::path& ContentRoot();
// The shipped level catalogue cut to its first few levels.
std::string SmallCatalogue();
// Replaces `relative` under ContentRoot() with `bytes`.
void WriteContent(const std::string& relative, std::string_view bytes);
// A fresh, quiet headless session on ContentRoot() (in-memory progress, the build's generated assets).
std::unique_ptr<Session> NewSession();
// A scratch folder of this process's own, for files that are not content (save files).
const std::filesystem::path& ScratchRoot();

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
