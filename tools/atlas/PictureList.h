// PictureList - the list of pictures the atlas holds: a name the game uses and the emoji that draws it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct PictureEntry {
    std::string name;      // lower-case letters, unique in the list
    std::string emoji;     // the text of the list entry, as written
    char32_t codePoint{};  // the one emoji code point the picture is drawn from
    bool emojiStyle{};     // the entry asked for emoji presentation (U+FE0F after the code point)
};

// Reads a JSON list of {"name": "cat", "emoji": "🐱"}. Throws ListError naming the file and the entry
// on bad JSON, a missing or malformed field, a duplicate name, or an emoji that is not one code point
// (optionally followed by U+FE0F): sequences joined by U+200D or skin tones need text shaping, which
// the baker does not do.
std::vector<PictureEntry> LoadPictureList(const std::filesystem::path& path);
