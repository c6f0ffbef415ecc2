// WordList - the words the game speaks aloud: a JSON list of lower-case words, one clip each.
#include "tools/speech/WordList.h"

#include <map>

#include "tools/common/JsonListFile.h"
#include "tools/common/ListError.h"

// Stops at the first bad entry, so the caller gets either the whole list in file order or an
// exception. An empty array passes and gives an empty vector.
std::vector<std::string> LoadWordList(const std::filesystem::path& path) {
    const nlohmann::json list = ReadJsonFile(path);
    if (!list.is_array()) {
        throw ListError(path.string() + ": expected a list of words such as [\"cat\", \"dog\"], not " + list.type_name());
    }
    std::vector<std::string> words;
    std::map<std::string, std::size_t> seen;  // word -> index of its first entry
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            throw ListError(EntryLabel(path, i, {}) + ": expected a word in quotes, not " + list[i].type_name());
        }
        const std::string word = list[i].get<std::string>();
        const std::string label = EntryLabel(path, i, word);
        if (!IsLowerCaseWord(word)) {
            throw ListError(label + ": a word must be lower-case letters a-z only");
        }
        // The letter check above has already passed, so each byte of the string is one letter and
        // size() is the letter count; 40 letters pass, 41 throw.
        if (word.size() > kMaxWordLength) {
            throw ListError(label + ": a word has at most " + std::to_string(kMaxWordLength) + " letters");
        }
        // The map holds indexes from 0 while the message counts from 1: in ["cat", "dog", "cat"]
        // the entry at i = 2 is refused as repeating entry 1.
        if (const auto first = seen.find(word); first != seen.end()) {
            throw ListError(label + ": repeats the word of entry " + std::to_string(first->second + 1));
        }
        seen.emplace(word, i);
        words.push_back(word);
    }
    return words;
}
