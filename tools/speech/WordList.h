// WordList - the words the game speaks aloud: a JSON list of lower-case words, one clip each.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Reads a JSON list of strings such as ["cat", "dog"]. Throws ListError naming the file and the entry on
// bad JSON, an entry that is not a word of lower-case letters a-z (at most kMaxWordLength of them), or a
// repeated word. Only such words are passed on to the speech program, so none can be read as an option
// or name a file outside the output folder.
std::vector<std::string> LoadWordList(const std::filesystem::path& path);

inline constexpr std::size_t kMaxWordLength = 40;
