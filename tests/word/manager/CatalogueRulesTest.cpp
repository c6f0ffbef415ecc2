// The catalogue's reader and rules with a sink that keeps every problem, as `wordrun validate` runs them:
// every fault is reported, words keep the place they were authored at, and each rule names the level
// and the word it is about.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ProblemSink.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "word/CatalogueReader.h"
#include "word/CatalogueRules.h"

namespace {

// Catalogues given as JSON text or built by hand are run through the reader, the rules or both,
// and the full list of problem lines is compared with the expected one. The sink collects problems
// instead of stopping at the first, so a single catalogue can hold many faults, and the order of
// the lines is part of what is tested. Hand-built levels skip the reader, which lets the rules be
// given words, tiles and pictures of the test's choosing. This prefix begins each expected line
// and must match the path handed to the report.
const std::string kFile = "puzzle/levels.json: ";

// Reads first and then checks, so the reader's lines come before those of the rules. No tile
// source or picture list is passed here.
std::vector<std::string> ReadAll(const char* text) {
    ProblemList found;
    CatalogueReport report(found, "puzzle/levels.json");
    const std::vector<LevelWords> levels = ReadCatalogue(nlohmann::json::parse(text), report, nullptr);
    CheckCatalogueRules({.levels = levels}, report);
    return found.Lines();
}

TEST(CatalogueReaderTest, ReportsEveryFaultAndKeepsWordsWhereTheyWereAuthored) {
    // The second level is a bare string, yet the one after it is still reported as level 3.
    // Likewise "Dog" keeps index 3 although entries 0 and 2 of its list are refused.
    const auto lines = ReadAll(R"({"levels": [
        {"hint": 3, "correct": ["cat"], "difficulty": 1.5, "size": 2},
        "cow",
        {"hint": "y", "correct": [7, "dog", "ice cream", "Dog"], "incorrect": {"cat": 1}}
    ], "name": "x"})");
    // The duplicate comes last because the rules find it after the reader has finished. It is
    // quoted in lower case, so "dog" and "Dog" count as the same word.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         kFile + "name: unknown key (a level catalogue takes: levels)",
                         kFile + "level 1: size: unknown key (a level takes: hint, correct, incorrect, difficulty, reasons)",
                         kFile + "level 1: hint: expected a text, found number",
                         kFile + "level 1: difficulty: is 1.5; it must lie from 0 to 1",
                         kFile + "level 2: expected a level {\"hint\": ..., \"correct\": [...]}, found string",
                         kFile + "level 3: correct[0]: expected a word in quotes, found number",
                         kFile + "level 3: correct[2]: \"ice cream\" holds a character other than the letters a to z; "
                                 "tiles exist only for those",
                         kFile + "level 3: incorrect: expected a list of words [\"cat\", ...], found object",
                         kFile + "level 3: correct[3]: \"dog\" is listed twice in this level (also correct[1])",
                     }));
}

TEST(CatalogueReaderTest, ReadsAReasonPerListedWrongWordAndNamesEachBadOne) {
    ProblemList found;
    CatalogueReport report(found, "puzzle/levels.json");
    // One character more than the 80 that are allowed.
    const std::string tooLong(81, 'x');
    // The raw string is closed and reopened to splice in the long reason. Inside it, \n stays two
    // characters for C++ and becomes a line break only when the JSON is parsed. The reason for cow
    // is a single space, which counts as empty.
    const auto levels = ReadCatalogue(nlohmann::json::parse(R"({"levels": [
        {"hint": "a", "correct": ["cat"], "incorrect": ["dog", "cow"], "reasons": {"Dog": "A dog says woof."}},
        {"hint": "b", "correct": ["cat"], "incorrect": ["dog", "cow", "pig", "hen"],
         "reasons": {"cat": "x", "dog": 3, "cow": " ", "pig": "one\ntwo", "hen": ")" + tooLong + R"("}},
        {"hint": "c", "correct": ["cat"], "reasons": ["dog"]}
    ]})"), report, nullptr);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].reasons, (std::map<std::string, std::string>{{"dog", "A dog says woof."}}))
        << "keyed by the word in lower case; a word without a reason has none";
    // Each of this level's five reasons has a fault, so none is kept.
    EXPECT_TRUE(levels[1].reasons.empty());
    // The reasons are reported in alphabetical order, not as written, because nlohmann::json keeps
    // an object's keys sorted.
    EXPECT_EQ(found.Lines(), (std::vector<std::string>{
                                 kFile + "level 2: reasons.cat: \"cat\" is not one of the level's incorrect words",
                                 kFile + "level 2: reasons.cow: is empty",
                                 kFile + "level 2: reasons.dog: expected a text, found number",
                                 kFile + "level 2: reasons.hen: is 81 characters long; at most 80 fit on the lose panel",
                                 kFile + "level 2: reasons.pig: holds a line break; a reason is one line",
                                 kFile + "level 3: reasons: expected {\"<wrong word>\": \"<one short line>\", ...}, found array",
                             }));
}

// A tile source without some letters, as a scene whose lettersSorted leaves them out.
class TilesWithout final : public TileSource {
public:
    // Takes upper-case letters, each standing for itself: "QZ" leaves out Q and Z, not the pair.
    explicit TilesWithout(std::string missing) : missing_(std::move(missing)) {}
    // An empty result means that the tile exists; otherwise the text becomes the end of the
    // reported line. Letters are asked for in upper case although the words are written in lower
    // case.
    std::optional<std::string> TileProblem(char upper) const override {
        if (missing_.find(upper) == std::string::npos) return std::nullopt;
        return std::string("no tile for ") + upper;
    }

private:
    std::string missing_;
};

// A word whose object shows `picture` (none when empty).
Word WordShowing(const std::string& text, const std::string& picture) {
    // Builds a template with a single node whose MeshRenderer names the picture in its material.
    // With an empty picture the component is left out altogether, so the word has nothing to show,
    // as with zoo below. The asset path, such as words/zoo, is what the picture message quotes.
    TemplateNode root;
    root.name = text;
    if (!picture.empty())
        root.components.push_back({"MeshRenderer", true, {{"material", {{"picture", picture}}}}});
    const std::string asset = "words/" + text;
    return Word{text, AssetRef<Template>(asset, std::make_shared<const Template>(asset, "templates/" + asset + ".json", root)), {}};
}

// Fills the level directly, without the reader, so words reach the rules exactly as given, "Cat"
// with its capital included.
LevelWords Level(std::vector<Word> correct, std::vector<Word> incorrect = {}) {
    LevelWords level;
    level.levelHint = "hint";
    level.correctWords = std::move(correct);
    level.incorrectWords = std::move(incorrect);
    return level;
}

TEST(CatalogueRulesTest, EachRuleNamesTheLevelAndTheWord) {
    const std::vector<std::string> pictures = {"cat", "dog"};
    const TilesWithout tiles("QZ");
    // Level 1 breaks no rule. In level 2 quiz lacks two tiles and gets a line for each, zoo shows
    // no picture and fox names one that is not listed. Level 3 needs the 16 letters a to p once
    // and R three times, 19 in all. Level 4 opens with an empty word that draws no line of its own
    // but keeps its place, so cat is correct[1].
    const std::vector<LevelWords> levels = {
        Level({WordShowing("cat", "cat")}, {WordShowing("dog", "dog")}),
        Level({WordShowing("quiz", "cat"), WordShowing("zoo", "")}, {WordShowing("fox", "fox")}),
        Level({WordShowing("abcdefgh", "cat"), WordShowing("ijklmnop", "cat")}, {WordShowing("rrr", "dog")}),
        Level({Word{}, WordShowing("cat", "cat")}, {WordShowing("Cat", "cat")}),
    };
    ProblemList found;
    CatalogueReport report(found, "puzzle/levels.json");
    CheckCatalogueRules({.levels = levels, .tiles = &tiles, .pictures = &pictures, .validating = true}, report);
    // Lines are grouped by level. Level 3 climbs 24.5 - 9.1 = 15.4 above level 2, and level 4 then
    // falls 24.5 - 7.0 = 17.5 below it, so the one oversized level leads to a difficulty line on
    // both sides.
    EXPECT_EQ(found.Lines(), (std::vector<std::string>{
                                 kFile + "level 2: correct[0]: no tile for Q",
                                 kFile + "level 2: correct[0]: no tile for Z",
                                 kFile + "level 2: correct[1]: no tile for Z",
                                 kFile + "level 2: correct[1]: the prefab words/zoo shows no picture of assets/pictures.json",
                                 kFile + "level 2: incorrect[0]: the prefab words/fox shows no picture of "
                                         "assets/pictures.json (it names \"fox\")",
                                 kFile + "level 3: its words need 19 letter tiles, but the grid has only 16 cells (a "
                                         "letter counts as often as the word that uses it most)",
                                 kFile + "level 3: its difficulty 24.5 rises more than 4.0 above the previous level's 9.1; "
                                         "move it later",
                                 kFile + "level 4: incorrect[0]: \"cat\" is listed twice in this level (also correct[1])",
                                 kFile + "level 4: correct[1]: \"cat\" already answers level 1; the first 100 levels use "
                                         "each answer once",
                                 kFile + "level 4: its difficulty 7.0 lies more than 3.0 below level 3's 24.5; move it earlier",
                             }));
}

TEST(CatalogueRulesTest, RulesThatOnlyValidateEnforcesDoNotRefuseALoad) {
    const std::vector<std::string> pictures = {"cat"};
    // The fox picture is not in the list, the one fault here, and whether it is reported depends
    // on validating alone.
    const std::vector<LevelWords> levels = {Level({WordShowing("fox", "fox")})};
    for (const bool validating : {false, true}) {
        // A new sink for each pass, so the second count does not include problems from the first.
        ProblemList found;
        CatalogueReport report(found, "puzzle/levels.json");
        CheckCatalogueRules({.levels = levels, .pictures = &pictures, .validating = validating}, report);
        EXPECT_EQ(found.Problems().size(), validating ? 1u : 0u) << testing::PrintToString(found.Lines());
    }
}

}  // namespace
