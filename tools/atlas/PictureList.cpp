// PictureList - the list of pictures the atlas holds: a name the game uses and the emoji that draws it.
#include "tools/atlas/PictureList.h"

#include <cstdio>
#include <map>

#include "tools/atlas/Utf8.h"
#include "tools/common/JsonListFile.h"
#include "tools/common/ListError.h"

namespace {


// Turns a JSON array into PictureEntry values in list order, and returns them only if every entry
// passes. LoadPictureList checks the shape of the whole list, then takes each entry through its
// fields, its name and its emoji; a check that fails throws ListError, so later entries go
// unexamined. StringField fetches one required string, and CodePointsText spells out a rejected
// emoji as numbers for the message.
std::string CodePointsText(const std::vector<char32_t>& codePoints) {
    std::string text;
    for (char32_t cp : codePoints) {
        char buffer[16];
        // %04X pads to at least four digits but does not cut longer values: 0x41 gives U+0041 and
        // 0x1F431 gives U+1F431. The longest piece, a space and U+10FFFF, takes 10 bytes with its
        // terminator.
        std::snprintf(buffer, sizeof buffer, "%sU+%04X", text.empty() ? "" : " ", static_cast<unsigned>(cp));
        text += buffer;
    }
    return text;
}

// A missing key and a wrong type get separate messages. An empty string passes, so the caller has
// to judge the content.
std::string StringField(const nlohmann::json& entry, const char* field, const std::string& label) {
    const auto it = entry.find(field);
    if (it == entry.end()) {
        throw ListError(label + ": field \"" + field + "\" is missing");
    }
    if (!it->is_string()) {
        throw ListError(label + ": field \"" + field + "\" must be a string, not " + it->type_name());
    }
    return it->get<std::string>();
}

}  // namespace

std::vector<PictureEntry> LoadPictureList(const std::filesystem::path& path) {
    const nlohmann::json list = ReadJsonFile(path);
    if (!list.is_array()) {
        throw ListError(path.string() + ": expected a list of {\"name\": ..., \"emoji\": ...} entries, not " +
                        list.type_name());
    }
    if (list.empty()) {
        throw ListError(path.string() + ": the list is empty; the atlas needs at least one picture");
    }
    std::vector<PictureEntry> pictures;
    std::map<std::string, std::size_t> seen;  // name -> index of its first entry
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        if (!entry.is_object()) {
            throw ListError(EntryLabel(path, i, {}) + ": expected an object {\"name\": ..., \"emoji\": ...}, not " +
                            entry.type_name());
        }
        PictureEntry picture;
        const auto nameIt = entry.find("name");
        // The name is read leniently first because the label for its own errors needs it. A
        // missing or non-string name gives an empty one here, and StringField raises the error
        // below.
        const std::string shownName = nameIt != entry.end() && nameIt->is_string() ? nameIt->get<std::string>() : "";
        const std::string label = EntryLabel(path, i, shownName);
        // Unknown fields are refused before the required ones are fetched, so a misspelt "emoji"
        // key is reported by its own spelling, not as a missing field.
        for (const auto& item : entry.items()) {
            const std::string& field = item.key();
            if (field != "name" && field != "emoji") {
                throw ListError(label + ": field \"" + field + "\" is not known (an entry has \"name\" and \"emoji\")");
            }
        }
        picture.name = StringField(entry, "name", label);
        if (!IsLowerCaseWord(picture.name)) {
            throw ListError(label + ": field \"name\" must be lower-case letters a-z only");
        }
        if (const auto first = seen.find(picture.name); first != seen.end()) {
            // The map holds indexes from 0 and the message counts from 1: a repeat of the entry at
            // index 0 names entry 1.
            throw ListError(label + ": field \"name\" repeats the name of entry " + std::to_string(first->second + 1));
        }
        picture.emoji = StringField(entry, "emoji", label);
        const auto codePoints = DecodeUtf8(picture.emoji);
        if (!codePoints) {
            throw ListError(label + ": field \"emoji\" is not valid UTF-8");
        }
        const bool oneCodePoint = codePoints->size() == 1;
        // U+2764 U+FE0F passes here, while a thumb followed by a skin tone also has two code
        // points but fails on the second.
        const bool withPresentation = codePoints->size() == 2 && (*codePoints)[1] == kEmojiPresentation;
        if (codePoints->empty() || (!oneCodePoint && !withPresentation)) {
            throw ListError(label + ": field \"emoji\" must be one code point, optionally followed by U+FE0F; it is \"" +
                            CodePointsText(*codePoints) + "\"");
        }
        picture.codePoint = codePoints->front();
        picture.emojiStyle = withPresentation;
        // The name must be copied into the map before the move below takes it out of `picture`.
        seen.emplace(picture.name, i);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}
