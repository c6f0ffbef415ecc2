// FileBytes - a whole file read through the C library's stdio rather than iostreams: in the web build a
// stream pulls in the standard library's whole locale machinery (every facet, for char and wchar_t), a
// large share of the page's code download.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

// The bytes of `file`; nullopt when it cannot be opened or read, `problem` (when given) then saying which:
// "cannot open the file" or "cannot read the file".
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* problem = nullptr);

// The bytes of a read file, as the readers of binary formats take them.
inline std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}
