// Loading the level catalogue file, and refusing broken catalogues and scenes whose tiles cannot spell
// a level, with messages that name the file, the level and the field.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/content/ContentError.h"
#include "PuzzleContent.h"
#include "support/ExpectThrown.h"
#include "word/LevelCatalogue.h"
#include "word/WordManager.h"

namespace {

// Checks level catalogues in three places: when the file is loaded, when a scene's WordManager is
// checked against it, and when it remembers which tile letters it has been found to fit. The
// loading tests first write words, levels and sometimes scene settings into a PuzzleContent, then
// ask it for a loader or a world. A bad catalogue is reported as a content error, whereas a bad
// scene makes LoadNow return false and leaves the reason as the last log line. Both lists of
// broken cases look for a fragment of that message, so rewording a message means changing its case
// too.
TEST(LevelCatalogueTest, LoadsLevelsWithTheirWordsObjectsAndSounds) {
    PuzzleContent content;
    // The words are written first because each word a level names needs a template and a sound of
    // its own.
    content.WriteWords({"cat", "dog", "cow"});
    content.Write("puzzle/levels.json", R"({"levels": [
        {"hint": "It says meow", "correct": ["Cat"], "incorrect": ["dog"], "difficulty": 0.25},
        {"hint": "It says moo", "correct": ["cow"]}
    ]})");
    // The catalogue is asked for without its extension, while File gives the full file name that
    // the error messages use.
    auto catalogue = content.Loader().Load<LevelCatalogue>("puzzle/levels");
    ASSERT_EQ(catalogue->Count(), 2);
    EXPECT_EQ(catalogue->File(), "puzzle/levels.json");

    const LevelWords& first = catalogue->Levels()[0];
    EXPECT_EQ(first.levelHint, "It says meow");
    EXPECT_FLOAT_EQ(first.difficulty, 0.25f);
    ASSERT_EQ(first.correctWords.size(), 1u);
    // The name keeps the capital as authored, but text gives lower case, and the template and
    // sound are found under the lower-case word.
    EXPECT_EQ(first.correctWords[0].name, "Cat");
    EXPECT_EQ(first.correctWords[0].text(), "cat");
    ASSERT_TRUE(first.correctWords[0].prefab);
    EXPECT_EQ(first.correctWords[0].prefab->Name(), "words/cat");
    ASSERT_TRUE(first.correctWords[0].clip);
    EXPECT_EQ(first.correctWords[0].clip->Name(), "words/cat");
    ASSERT_EQ(first.incorrectWords.size(), 1u);
    EXPECT_EQ(first.incorrectWords[0].prefab.Name(), "words/dog");

    // The second level leaves out its incorrect words and its difficulty. Both are optional and
    // become an empty list and 0.
    const LevelWords& second = catalogue->Levels()[1];
    EXPECT_TRUE(second.incorrectWords.empty());
    EXPECT_EQ(second.difficulty, 0);
}

// One faulty catalogue and the message it must cause. Messages count levels from 1 but the words
// in a list from 0, so correct[1] is the second word.
struct BrokenCase {
    const char* name;
    const char* levels;  // the file's text; nullptr: no file
    // Has to appear somewhere in the error text; it need not be the whole of it.
    const char* message;
};

class BrokenCatalogueTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCatalogueTest, IsRefusedNamingFileLevelAndField) {
    PuzzleContent content;
    // The words tac and abcdefghijklmnopq have templates and sounds so that their level passes the
    // word checks and reaches the count of tiles.
    content.WriteWords({"cat", "dog", "cow", "tac", "abcdefghijklmnopq"});
    // Readable JSON that names an unknown component, so the template exists but cannot be used.
    content.Write("templates/words/bad.json", R"({"name": "bad", "components": [{"type": "NoSuchThing"}]})");
    // Gives the word a sound file, so that a missing clip cannot be the cause of the refusal.
    content.Write("sounds/words/bad.wav", "RIFF");
    // The opposite case: a usable template without a sound.
    content.Write("templates/words/mute.json", R"({"name": "mute"})");
    if (GetParam().levels) content.Write("puzzle/levels.json", GetParam().levels);
    ExpectContentError([&] { content.Loader().Load<LevelCatalogue>("puzzle/levels"); },
                       {.mentions = {GetParam().message}});
}

// Each case has one fault in otherwise good data, so the message can only come from that fault. In
// the last case level 2 holds four words but needs only the 7 tiles c, o, w, a, t, d and g, so it
// passes; level 3 has 17 different letters for 16 cells and is the one named.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, BrokenCatalogueTest,
    testing::Values(
        BrokenCase{"no_file", nullptr, "puzzle/levels.json: no level catalogue named \"puzzle/levels\""},
        BrokenCase{"syntax", R"({"levels": [ {"hint": "x", )", "puzzle/levels.json"},
        BrokenCase{"bare_list", R"([{"hint": "x", "correct": ["cat"]}])", "puzzle/levels.json: levels: a level catalogue is"},
        BrokenCase{"unknown_top_key", R"({"levels": [{"hint": "x", "correct": ["cat"]}], "level": []})",
                   "puzzle/levels.json: level: unknown key"},
        BrokenCase{"no_levels", R"({"levels": []})", "puzzle/levels.json: levels: is empty"},
        BrokenCase{"level_not_a_record", R"({"levels": [{"hint": "x", "correct": ["cat"]}, "cow"]})",
                   "puzzle/levels.json: level 2: expected a level"},
        BrokenCase{"no_hint", R"({"levels": [{"hint": "x", "correct": ["cat"]}, {"correct": ["cow"]}]})",
                   "puzzle/levels.json: level 2: hint: missing"},
        BrokenCase{"misspelt_key", R"({"levels": [{"hint": "x", "corect": ["cat"]}]})",
                   "puzzle/levels.json: level 1: corect: unknown key"},
        BrokenCase{"no_correct_word", R"({"levels": [{"hint": "x", "correct": [], "incorrect": ["dog"]}]})",
                   "puzzle/levels.json: level 1: correct: is empty"},
        BrokenCase{"correct_missing", R"({"levels": [{"hint": "x", "incorrect": ["dog"]}]})",
                   "puzzle/levels.json: level 1: correct: missing"},
        BrokenCase{"word_not_text", R"({"levels": [{"hint": "x", "correct": ["cat", 7]}]})",
                   "puzzle/levels.json: level 1: correct[1]: expected a word"},
        BrokenCase{"word_with_space", R"({"levels": [{"hint": "x", "correct": ["ice cream"]}]})",
                   "puzzle/levels.json: level 1: correct[0]: \"ice cream\" holds a character other than the letters a to z"},
        BrokenCase{"no_template", R"({"levels": [{"hint": "x", "correct": ["cat"]}, {"hint": "y", "correct": ["kat"]}]})",
                   "puzzle/levels.json: level 2: correct[0]: \"kat\" has no prefab (expected templates/words/kat.json;"},
        BrokenCase{"broken_template", R"({"levels": [{"hint": "x", "correct": ["bad"]}]})",
                   "puzzle/levels.json: level 1: correct[0]: the prefab words/bad is broken: templates/words/bad.json"},
        BrokenCase{"no_clip", R"({"levels": [{"hint": "x", "correct": ["cat"], "incorrect": ["mute"]}]})",
                   "puzzle/levels.json: level 1: incorrect[0]: \"mute\" has no clip (expected sounds/words/mute.wav"},
        BrokenCase{"blank_hint", R"({"levels": [{"hint": "  ", "correct": ["cat"]}]})",
                   "puzzle/levels.json: level 1: hint: is empty"},
        BrokenCase{"word_twice", R"({"levels": [{"hint": "x", "correct": ["cat"], "incorrect": ["dog", "CAT"]}]})",
                   "puzzle/levels.json: level 1: incorrect[1]: \"cat\" is listed twice in this level (also correct[0])"},
        BrokenCase{"difficulty_above_one", R"({"levels": [{"hint": "x", "correct": ["cat"], "difficulty": 1.5}]})",
                   "puzzle/levels.json: level 1: difficulty: is 1.5"},
        BrokenCase{"difficulty_text", R"({"levels": [{"hint": "x", "correct": ["cat"], "difficulty": "hard"}]})",
                   "puzzle/levels.json: level 1: difficulty: expected a number"},
        BrokenCase{"more_letters_than_cells", R"({"levels": [{"hint": "x", "correct": ["cat"], "incorrect": ["dog"]},
                       {"hint": "y", "correct": ["cow", "cat", "dog"], "incorrect": ["tac"]},
                       {"hint": "z", "correct": ["abcdefghijklmnopq"]}]})",
                   "puzzle/levels.json: level 3: its words need 17 letter tiles, but the grid has only 16 cells"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// --- The scene's WordManager -------------------------------------------------------------------------

struct SceneCase {
    const char* name;
    // Members of the WordManager's JSON record, written without the surrounding braces.
    const char* settings;
    const char* message;
};

class PuzzleSceneCheckTest : public testing::TestWithParam<SceneCase> {};

TEST_P(PuzzleSceneCheckTest, RefusesSettingsThatCannotLayOutEveryLevel) {
    PuzzleContent content;
    content.WriteWords({"cat", "zoo"});
    // Only the second level's incorrect word needs O and Z, so a check that stopped at the first
    // level or at the correct words would miss them.
    content.Write("puzzle/levels.json", R"({"levels": [{"hint": "x", "correct": ["cat"]},
                                                       {"hint": "y", "correct": ["cat"], "incorrect": ["zoo"]}]})");
    // The scene has to be written before GameWorld is asked for and the scene is loaded.
    content.WriteScene(GetParam().settings);
    World& world = content.GameWorld();
    EXPECT_FALSE(world.Scenes().LoadNow(1));
    // The reason is expected as the last line logged. An empty log gives an empty string, as back
    // must not be called on an empty list.
    const std::string lines = world.Log().Lines().empty() ? "" : world.Log().Lines().back();
    // The message leads with the scene file, the object and the component, so the faulty setting
    // can be found without a debugger.
    EXPECT_NE(lines.find("scenes/puzzle/level.json: Puzzle: WordManager"), std::string::npos) << lines;
    EXPECT_NE(lines.find(GetParam().message), std::string::npos) << lines;
}

// The second case offers C, A, T and O, which spell cat but leave zoo without its Z. In the third
// the faulty entry is the second one, reported as index 1.
INSTANTIATE_TEST_SUITE_P(
    Scenes, PuzzleSceneCheckTest,
    testing::Values(
        SceneCase{"no_catalogue", R"("backgroundColors": [[1, 0, 0, 1]])", "levels: name the level catalogue"},
        SceneCase{"letter_without_tile",
                  R"("levels": "puzzle/levels", "lettersSorted": ["CartoonFont_C", "CartoonFont_A", "CartoonFont_T", "CartoonFont_O"])",
                  "WordManager.lettersSorted: puzzle/levels.json: level 2: incorrect[0]: lettersSorted has no tile "
                  "template for the letter Z (add CartoonFont_Z)"},
        SceneCase{"tile_not_named_by_rule", R"("levels": "puzzle/levels", "lettersSorted": ["CartoonFont_A", "words/cat"])",
                  "lettersSorted[1]: the template \"words/cat\" is not named CartoonFont_ followed by one capital letter"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(PuzzleSceneCheckTest, AGoodSceneLoadsAndLaysOutItsLevel) {
    // No settings are written here: the scene that PuzzleContent supplies by default must be good
    // as it stands.
    PuzzleContent content;
    content.WriteWords({"cat"});
    content.Write("puzzle/levels.json", R"({"levels": [{"hint": "It says meow", "correct": ["cat"]}]})");
    World& world = content.GameWorld();
    ASSERT_TRUE(world.Scenes().LoadNow(1)) << (world.Log().Lines().empty() ? "" : world.Log().Lines().back());
    // Twenty steps make 2.5 seconds, well over the one second that the set-up takes for three
    // tiles.
    for (int i = 0; i < 20; ++i) world.Step(0.125f);
    const Ref<WordManager> manager = WordManager::Instance.In(world);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->LevelLetters());
    EXPECT_EQ(manager->LevelLetters()->size(), 3u);
    // Asked in capitals although the level spells the word in lower case, so the lookup has to
    // ignore case.
    const Word* cat = manager->GetWordObject("CAT");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->prefab->Name(), "words/cat");
}

}  // namespace

namespace {

// A catalogue checked against one set of tile letters is known to fit that set and every larger one,
// never a smaller or a different one.
TEST(LevelCatalogueFitNote, CoversTheNotedLettersAndMoreOnly) {
    // Packs a set of letters into one number, with bit 0 for A up to bit 25 for Z. It takes
    // capitals only; ACT sets bits 0, 2 and 19.
    const auto letters = [](std::string_view s) {
        std::uint32_t m = 0;
        for (char c : s) m |= 1u << (c - 'A');
        return m;
    };
    // The catalogue is const and still takes notes, so noting a fit does not count as changing its
    // levels.
    const LevelCatalogue catalogue;
    // Nothing has been noted yet, so no set of letters may be reported as known.
    EXPECT_FALSE(catalogue.KnownToFit(letters("ACT")));
    catalogue.NoteFits(letters("ACT"));
    // A second note stands beside the first and does not replace it: ACT and DGO must both be
    // recognised afterwards.
    catalogue.NoteFits(letters("DGO"));
    struct Case {
        const char* tiles;
        bool known;
    };
    // A set is known when it contains all the letters of one single note. ACDG takes some from
    // each but lacks the T of the first and the O of the second, so it is not known; neither is
    // the empty set.
    for (const Case& c : {Case{"ACT", true}, Case{"ACTZ", true}, Case{"DGOX", true}, Case{"AC", false},
                          Case{"ACDG", false}, Case{"", false}})
        EXPECT_EQ(catalogue.KnownToFit(letters(c.tiles)), c.known) << c.tiles;
}

}  // namespace
