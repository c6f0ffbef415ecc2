// LetterCountTable - letter counts of a level, in first-appearance order.
#include "word/LetterCountTable.h"

#include <algorithm>

namespace {
// Works by linear search over small vectors of letter and count pairs. AddWord merges one word at
// a time by taking maxima, so the order in which ForLevel feeds the words affects the order of the
// entries but not their counts.
std::vector<LetterCountTable::Entry>::iterator FindLetter(std::vector<LetterCountTable::Entry>& entries, char letter) {
    return std::find_if(entries.begin(), entries.end(), [letter](const auto& e) { return e.first == letter; });
}
}  // namespace

LetterCountTable LetterCountTable::ForLevel(const LevelWords& level) {
    LetterCountTable table;
    for (const Word& w : level.correctWords) table.AddWord(w);
    for (const Word& w : level.incorrectWords) table.AddWord(w);
    return table;
}

void LetterCountTable::AddWord(const Word& word) {
    std::vector<Entry> perWord;
    for (char c : word.text()) {
        auto own = FindLetter(perWord, c);
        if (own == perWord.end()) own = perWord.insert(perWord.end(), {c, 0});
        ++own->second;
        auto total = FindLetter(entries_, c);
        // The word's running count is enough here, since it reaches the full count by the last
        // letter. After "dog", the word "good" raises o from 1 to 2 and leaves g and d at 1.
        if (total == entries_.end()) entries_.push_back({c, own->second});
        else total->second = std::max(total->second, own->second);
    }
}

int LetterCountTable::CountOf(char letter) const {
    for (const auto& [c, n] : entries_)
        if (c == letter) return n;
    return 0;
}

int LetterCountTable::TileCount() const {
    int sum = 0;
    for (const auto& e : entries_) sum += e.second;
    return sum;
}
