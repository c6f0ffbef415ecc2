// Letter counts of a level: each letter as often as the word that holds it most, in first-appearance
// order, correct words before incorrect ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "word/LetterCountTable.h"

namespace {

struct CountCase {
    const char* name;
    std::vector<std::string> correct;
    std::vector<std::string> incorrect;
    std::vector<LetterCountTable::Entry> expected;
    int tiles;
};

LevelWords LevelOf(const CountCase& c) {
    LevelWords level;
    for (const auto& w : c.correct) level.correctWords.push_back(Word{w, {}, {}});
    for (const auto& w : c.incorrect) level.incorrectWords.push_back(Word{w, {}, {}});
    return level;
}

class LetterCountTableTest : public testing::TestWithParam<CountCase> {};

TEST_P(LetterCountTableTest, CountsEachLetterByItsGreediestWord) {
    const CountCase& c = GetParam();
    LetterCountTable table = LetterCountTable::ForLevel(LevelOf(c));
    EXPECT_EQ(table.Entries(), c.expected);
    EXPECT_EQ(table.TileCount(), c.tiles);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LetterCountTableTest,
    testing::Values(
        CountCase{"anagrams_share_tiles", {"cat", "act"}, {}, {{'c', 1}, {'a', 1}, {'t', 1}}, 3},
        CountCase{"incorrect_word_adds_nothing", {"apple"}, {"pale"}, {{'a', 1}, {'p', 2}, {'l', 1}, {'e', 1}}, 5},
        CountCase{"repeated_letters", {"banana"}, {}, {{'b', 1}, {'a', 3}, {'n', 2}}, 6},
        // A later word raises a count it holds more often, without moving the letter.
        CountCase{"later_word_raises_a_count", {"pal"}, {"apple"}, {{'p', 2}, {'a', 1}, {'l', 1}, {'e', 1}}, 5},
        // Counts are per word: two words with one 'o' each still need one tile.
        CountCase{"counts_do_not_add_across_words", {"dog", "cow"}, {}, {{'d', 1}, {'o', 1}, {'g', 1}, {'c', 1}, {'w', 1}}, 5},
        // Authored capitals count as their lower-case letter.
        CountCase{"case_is_ignored", {"Moon"}, {}, {{'m', 1}, {'o', 2}, {'n', 1}}, 4}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
