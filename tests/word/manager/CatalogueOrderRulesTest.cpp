// The rules that keep a catalogue fair and varied, and the difficulty measure that orders it: a small
// catalogue that passes, and one broken copy of it per rule, each refused with file, level and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ProblemSink.h"
#include "word/CatalogueReader.h"
#include "word/CatalogueRules.h"
#include "word/LevelDifficulty.h"

namespace {

using nlohmann::json;

// Four levels in order of difficulty, each on its own tiles, no trap answering a later level.
json Fixture() {
    // The cases below lean on these levels' scores and places. The cow level measures 7.3 and the
    // frog level 10.4, a rise of 3.1 that stays within the allowed 4.0. Changing a word here can
    // shift the numbers in the expected messages.
    return json::parse(R"({"levels": [
        {"hint": "It is hot and bright in the sky", "correct": ["sun"], "incorrect": ["moon"]},
        {"hint": "It says meow", "correct": ["cat"], "incorrect": ["dog"]},
        {"hint": "It says moo", "correct": ["cow"], "incorrect": ["pig"]},
        {"hint": "It hops and says ribbit", "correct": ["frog"], "incorrect": ["duck"]}
    ]})");
}

// Reader and rules write to the same report, so a fault from either one lands in the returned
// list. Setting validating switches on the rules that a plain load does not enforce. No tiles or
// pictures are passed.
std::vector<std::string> Validate(const json& catalogue) {
    ProblemList found;
    CatalogueReport report(found, "puzzle/levels.json");
    const std::vector<LevelWords> levels = ReadCatalogue(catalogue, report, nullptr);
    CheckCatalogueRules({.levels = levels, .validating = true}, report);
    return found.Lines();
}

TEST(CatalogueOrderRulesTest, TheFixturePasses) { EXPECT_EQ(Validate(Fixture()), std::vector<std::string>{}); }

TEST(CatalogueOrderRulesTest, EachBrokenCopyIsRefusedAtItsLevelAndField) {
    // breakIt is a plain function pointer, so its lambdas cannot capture anything. They index
    // levels from 0 while the messages count from 1: l[2] is reported as level 3.
    struct Case {
        const char* rule;
        void (*breakIt)(json& levels);
        std::vector<std::string> expected;
    };
    const std::string file = "puzzle/levels.json: ";
    // Each change goes just past one rule. COT and DAG need the same six letters as CAT and DOG.
    // The giraffe level rises by 18.6 - 7.3 = 11.3, far over 4.0. The bee level lies 10.4 - 7.3 =
    // 3.1 under the frog level, barely over the allowed 3.0.
    const Case cases[] = {
        {"same tiles as the level before",
         [](json& l) { l[2] = {{"hint", "You sleep on it at camp"}, {"correct", {"cot"}}, {"incorrect", {"dag"}}}; },
         {file + "level 3: its tiles ACDGOT are the tiles of level 2; give the next level other letters"}},
        {"a wrong word that answers one of the next three levels",
         [](json& l) { l[0]["incorrect"] = {"cow"}; },
         {file + "level 1: incorrect[0]: \"cow\" loses this level but answers level 3; pick a wrong word that no "
                 "level of the next 3 answers"}},
        {"a hint naming its answer, in any case or as a plural",
         [](json& l) { l[1]["hint"] = "Cats say meow"; l[2]["hint"] = "A COW says moo"; },
         {file + "level 2: hint: names its own answer \"cat\" (correct[0])",
          file + "level 3: hint: names its own answer \"cow\" (correct[0])"}},
        {"an answer twice early on",
         [](json& l) { l[2] = {{"hint", "It purrs"}, {"correct", {"cat"}}, {"incorrect", {"pig"}}}; },
         {file + "level 3: correct[0]: \"cat\" already answers level 2; the first 100 levels use each answer once"}},
        {"a steep climb",
         [](json& l) { l[3] = {{"hint", "It has a very long neck"}, {"correct", {"giraffe"}}, {"incorrect", {"zebra"}}}; },
         {file + "level 4: its difficulty 18.6 rises more than 4.0 above the previous level's 7.3; move it later"}},
        {"a dip far below the hardest level so far",
         [](json& l) { l.push_back({{"hint", "It buzzes"}, {"correct", {"bee"}}, {"incorrect", {"ant"}}}); },
         {file + "level 5: its difficulty 7.3 lies more than 3.0 below level 4's 10.4; move it earlier"}},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so one break cannot carry over into the next.
        json broken = Fixture();
        c.breakIt(broken["levels"]);
        // The whole list is compared, so a case also fails when its change trips a second rule.
        EXPECT_EQ(Validate(broken), c.expected) << c.rule;
    }
}

TEST(CatalogueOrderRulesTest, TheMeasuresBeforeALevelPassOverALevelWithoutAnAnswer) {
    json catalogue = Fixture();
    // Without an answer the third level cannot be measured, but it must keep its place in the list
    // so that the later indices still match the levels.
    catalogue["levels"][2]["correct"] = json::array();
    catalogue["levels"].push_back({{"hint", "It buzzes"}, {"correct", {"bee"}}, {"incorrect", {"ant"}}});
    ProblemList found;
    CatalogueReport report(found, "puzzle/levels.json");
    const std::vector<LevelWords> levels = ReadCatalogue(catalogue, report, nullptr);
    ASSERT_EQ(levels.size(), 5u);
    const std::vector<DifficultySoFar> d = MeasureDifficulties(levels);
    ASSERT_EQ(d.size(), 5u);
    EXPECT_TRUE(d[0].measured);
    EXPECT_EQ(d[0].previous, -1) << "nothing comes before the first level";
    EXPECT_FALSE(d[2].measured) << "a level without a correct word has no measure";
    EXPECT_EQ(d[3].previous, d[1].score) << "the frog level follows the cat level's measure";
    EXPECT_EQ(d[4].previous, d[3].score);
    EXPECT_EQ(d[4].peak, d[3].score);
    // This is an index counted from 0: entry 3 is the frog level, which messages call level 4.
    EXPECT_EQ(d[4].hardest, 3u);
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (!d[i].measured) continue;
        EXPECT_EQ(d[i].score, LevelDifficulty::Of(levels[i]).score) << "level " << i + 1;
    }
}

TEST(CatalogueOrderRulesTest, AnswersMayComeBackAfterTheFirstHundredLevels) {
    // Level 1 and level 101 answer CAT; the levels between have answers of their own ("qa", "qb", ...).
    json levels = json::array();
    // The number is spelled in base 26, lowest digit first, after the q: 0 gives "qa", 25 gives
    // "qz", 26 gives "qab" and 99 gives "qvd". No two numbers share a spelling, so no answer but
    // cat repeats.
    for (int i = 0; i < 101; ++i) {
        std::string word = "q";
        for (int n = i;; n /= 26) {
            word += static_cast<char>('a' + n % 26);
            if (n < 26) break;
        }
        // Only i = 0 and i = 100 take cat, which makes level 101 the first one outside the hundred
        // that must not repeat an answer.
        levels.push_back({{"hint", "h"}, {"correct", {i % 100 == 0 ? std::string("cat") : word}}});
    }
    EXPECT_EQ(Validate({{"levels", levels}}), std::vector<std::string>{});
}

TEST(LevelDifficultyTest, EachPartOfTheMeasureMakesALevelHarder) {
    ProblemList found;
    CatalogueReport report(found, "puzzle/levels.json");
    // The first level is the baseline, and each of the others adds something to it: a longer word,
    // a wrong word, shared letters, decoys or a second answer.
    const auto levels = ReadCatalogue(json::parse(R"({"levels": [
        {"hint": "h", "correct": ["cat"]},
        {"hint": "h", "correct": ["cats"]},
        {"hint": "h", "correct": ["cat"], "incorrect": ["dog"]},
        {"hint": "h", "correct": ["cat"], "incorrect": ["car"]},
        {"hint": "h", "correct": ["cat"], "difficulty": 0.5},
        {"hint": "h", "correct": ["cat", "kitten"]}
    ]})"), report, nullptr);
    ASSERT_EQ(found.Lines(), std::vector<std::string>{});
    const LevelDifficulty plain = LevelDifficulty::Of(levels[0]);
    EXPECT_EQ(plain.letters, 3);
    EXPECT_EQ(plain.tiles, 3);
    EXPECT_EQ(plain.decoys, 0);
    EXPECT_EQ(LevelDifficulty::Of(levels[1]).letters, 4);
    EXPECT_EQ(LevelDifficulty::Of(levels[2]).shared, 0);
    EXPECT_EQ(LevelDifficulty::Of(levels[3]).shared, 2) << "CAR shares C and A with CAT";
    // The grid has 16 cells and CAT fills 3, leaving 13. Half of that is 6.5, which is rounded
    // down to 6.
    EXPECT_EQ(LevelDifficulty::Of(levels[4]).decoys, 6) << "half of the 13 free cells";
    EXPECT_EQ(LevelDifficulty::Of(levels[5]).letters, 3) << "the shortest answer wins the level";
    // The last level has the same letters value as the baseline, so its higher score has to come
    // from another part of the measure.
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_GT(LevelDifficulty::Of(levels[i]).score, plain.score) << "level " << i + 1;
}

}  // namespace
