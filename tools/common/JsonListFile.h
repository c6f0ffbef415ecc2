// JsonListFile - reads an asset list file as JSON and words the errors about its entries.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reads and parses `path`; throws ListError "FILE: ..." when it cannot be read or is not valid JSON.
nlohmann::json ReadJsonFile(const std::filesystem::path& path);

// "FILE: entry N (\"name\")": N counts from 1 as an editor counts lines; the name is left out when empty.
std::string EntryLabel(const std::filesystem::path& path, std::size_t index, std::string_view name);

// True for a non-empty name of lower-case ASCII letters only: such a name is safe as a file name and as
// a command argument, and is how the game spells its words.
bool IsLowerCaseWord(std::string_view text);
