// LetterCountTable - how many tiles of each letter a level needs: for every letter, the largest number
// of times that any single word of the level holds it. Letters keep the order of their first appearance,
// correct words before incorrect ones, which is also the order in which their tiles are placed.
#pragma once

#include <utility>
#include <vector>

#include "word/LevelWords.h"

class LetterCountTable {
public:
    using Entry = std::pair<char, int>;  // lower-case letter, count

    static LetterCountTable ForLevel(const LevelWords& level);

    // Counts one word and raises each of its letters to the word's own count where that is larger.
    void AddWord(const Word& word);

    const std::vector<Entry>& Entries() const { return entries_; }
    // The count of `letter`, 0 when absent.
    int CountOf(char letter) const;
    // The number of tiles the table asks for: the sum of its counts.
    int TileCount() const;

private:
    std::vector<Entry> entries_;
};
