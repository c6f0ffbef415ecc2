// The puzzle's bot and validator as a player and a level author meet them: the bot wins every shipped
// level (and loses first where a wrong word is listed), keeps progress only in a save it is given, and
// fails loudly on a level that cannot end as intended; validate passes the shipped content and names
// file, level and field for each fault of a broken copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramTest.h"
#include "app/Options.h"
#include "support/CaseName.h"

namespace {

using nlohmann::json;

// Drives argument parsing directly through ParseOptions, then the bot and validate commands
// through Run, judging each run by its result, its printed lines and, for some bot runs, a
// JSON-lines trace. A test first builds its content folder with FixtureContent, which swaps in the
// fixture catalogue and then applies the test's own edit; Run follows, and OutLines or Read pick
// up what that run printed. Expected lines are derived from the same catalogue JSON the program
// plays, so hints and level counts are not written twice. The parameterized cases pair one edit
// with the exact report lines it must cause.
struct BadPuzzleArgs {
    std::vector<std::string> args;
    std::string fragment;
};

// Each case must fail to parse and leave its fragment somewhere in the error text. Matching a
// fragment rather than the whole message lets the wording around it change without touching the
// table.
TEST(PuzzleOptions, RefusesBadArgumentsOfBotAndValidate) {
    const std::vector<BadPuzzleArgs> cases = {
        {{"bot", "--levels"}, "--levels needs a value"},
        {{"bot", "--levels", "0"}, "--levels needs a whole number of 1 or more, or all"},
        {{"bot", "--levels", "some"}, "--levels needs a whole number of 1 or more, or all"},
        {{"run", "--lose"}, "--lose is an option of bot, not of run"},
        {{"play", "--hurry"}, "--hurry is an option of bot, not of play"},
        {{"play", "--from-home"}, "--from-home is an option of bot, not of play"},
        {{"validate", "--levels", "3"}, "--levels is an option of bot, not of validate"},
        {{"validate", "a", "b"}, "unknown option \"b\""},
        {{"bot", "extra"}, "unknown option \"extra\""},
    };
    for (const auto& c : cases) {
        // A fresh string per case, so a message left by an earlier case cannot satisfy the search
        // for this one's fragment.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error).has_value()) << c.fragment;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
    }
}

// Flags are checked both ways: given in one command line and absent in another, so a default that
// flips is caught as well as an option that is not read. "--levels 5" sets the number and leaves
// botAllLevels false, while "--levels all" sets botAllLevels.
TEST(PuzzleOptions, ReadsBotAndValidate) {
    std::string error;
    auto bot = ParseOptions({"bot", "--levels", "5", "--lose", "--hurry", "--from-home", "--seed", "4"}, error);
    ASSERT_TRUE(bot) << error;
    EXPECT_EQ(bot->build, "puzzle") << "the bot plays the puzzle build unless told otherwise";
    EXPECT_FALSE(bot->botAllLevels);
    EXPECT_EQ(bot->botLevels, 5);
    EXPECT_TRUE(bot->lose);
    EXPECT_TRUE(bot->hurry);
    EXPECT_TRUE(bot->fromHome);
    auto all = ParseOptions({"bot", "--build", "mine", "--levels", "all"}, error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->build, "mine");
    EXPECT_TRUE(all->botAllLevels);
    EXPECT_FALSE(all->fromHome) << "the bot opens its build directly unless told otherwise";
    auto validate = ParseOptions({"validate", "some/dir", "--quiet"}, error);
    ASSERT_TRUE(validate) << error;
    // value_or turns a folder that was not read into an empty text, so the comparison fails with a
    // readable message instead of reading an empty optional.
    EXPECT_EQ(validate->validateDir.value_or(""), "some/dir");
    EXPECT_FALSE(ParseOptions({"validate"}, error)->validateDir.has_value());
}

// Calls `visit` with every object of a scene file and each of its components, children included.
void ForEachComponent(json& scene, const std::function<void(json& object, json& component)>& visit) {
    // A std::function rather than auto, because the lambda calls itself by name for the children.
    // An object's own components are visited before those of its children.
    std::function<void(json&)> walk = [&](json& object) {
        // The contains checks keep the walk from altering the scene: operator[] on a mutable json
        // object inserts a null under a missing key, and that null would end up in the edited
        // file.
        if (object.contains("components"))
            for (json& component : object["components"]) visit(object, component);
        if (object.contains("children"))
            for (json& child : object["children"]) walk(child);
    };
    for (json& object : scene["objects"]) walk(object);
}

// A missing or empty file gives the parser no input, so json::parse throws and the test fails
// there, instead of going on with an empty catalogue.
json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// A scratch folder with the program's output, and copies of the content to play or to break. The
// commands are tested on a small fixture catalogue (four levels, three with a wrong word) beside the
// shipped scenes, templates and sounds, so that an author may trim or grow the shipped catalogue; the
// shipped catalogue itself gets one bot run and one validate run.
class PuzzleCommands : public ProgramTest {
protected:
    PuzzleCommands() : ProgramTest("puzzle") {}

    // Tests read their expected hints and words from this same file, so a change to the fixture
    // reaches both the content played and the expectations, apart from the numbers and words
    // spelled out in individual tests.
    static std::filesystem::path FixtureCatalogue() {
        return std::filesystem::path(WORDRUN_TESTS_DIR) / "app/fixtures/puzzle-levels.json";
    }
    // The shipped content with the fixture catalogue; `change` edits the copy before use.
    std::filesystem::path FixtureContent(const std::function<void(const std::filesystem::path&)>& change = {}) {
        const std::filesystem::path copy = CopyShippedContent();
        // overwrite_existing is required because the copied content already has a
        // puzzle/levels.json; without it copy_file reports an error for the existing target.
        std::filesystem::copy_file(FixtureCatalogue(), copy / "puzzle/levels.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // Runs after the catalogue has been swapped, so an edit to levels.json sees the fixture's
        // levels. The default argument is an empty function, which tests false here; calling it
        // would throw.
        if (change) change(copy);
        return copy;
    }
};

// One line per level in catalogue order, each naming the level's number and hint and won, then the total.
void ExpectEveryLevelWon(const std::vector<std::string>& lines, const json& levels, const std::string& output) {
    // Guards the indexing below and makes lines.back() valid even for an empty catalogue. A failed
    // ASSERT leaves this helper only, not the test that called it.
    ASSERT_EQ(lines.size(), levels.size() + 1) << output;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string hint = levels[i]["hint"].get<std::string>();
        // rfind with position 0 can match at the very start only, so this is a starts-with test.
        // For the first level the line must begin with level 1, its quoted hint and a colon; the
        // rest of the line is free apart from the " won in " checked next.
        EXPECT_EQ(lines[i].rfind("level " + std::to_string(i + 1) + ": \"" + hint + "\": ", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(" won in "), std::string::npos) << lines[i];
    }
    EXPECT_EQ(lines.back(), std::to_string(levels.size()) + " passed, 0 failed");
}

TEST_F(PuzzleCommands, BotWinsEveryShippedLevelInCatalogueOrder) {
    const json levels = ReadJson(std::filesystem::path(WORDRUN_CONTENT_DIR) / "puzzle/levels.json")["levels"];
    // With no levels the per-level checks would have nothing to look at and the test could pass
    // without a single win.
    ASSERT_FALSE(levels.empty());
    ASSERT_EQ(Run("bot --build puzzle --levels all --quiet"), 0) << Read("out.txt") << Read("err.txt");
    ExpectEveryLevelWon(OutLines(), levels, Read("out.txt"));
}

TEST_F(PuzzleCommands, BotWinsEveryLevelOfACatalogueInItsOrder) {
    const auto content = FixtureContent();
    ASSERT_EQ(Run("bot --levels all --quiet --content " + content.string()), 0) << Read("out.txt") << Read("err.txt");
    ExpectEveryLevelWon(OutLines(), ReadJson(FixtureCatalogue())["levels"], Read("out.txt"));
}

// Expected losses come from the catalogue: a level with a wrong word must report losing with the
// first one listed, a level without must report no loss at all. The trace then confirms the same
// story through its scene loads.
TEST_F(PuzzleCommands, BotWithLoseLosesWithTheListedWrongWordBeforeWinning) {
    const json levels = ReadJson(FixtureCatalogue())["levels"];
    const std::string trace = (dir_ / "trace.jsonl").string();
    const auto content = FixtureContent();
    ASSERT_EQ(Run("bot --levels all --lose --quiet --seed 9 --content " + content.string() + " --trace " + trace), 0)
        << Read("out.txt") << Read("err.txt");
    const auto lines = OutLines();
    ASSERT_EQ(lines.size(), levels.size() + 1) << Read("out.txt");
    int lost = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // value supplies an empty array when the level has no "incorrect" key, so a missing list
        // and an empty one are treated alike. Operator[] on this const json may not be used with a
        // missing key.
        const json wrong = levels[i].value("incorrect", json::array());
        if (wrong.empty()) {
            EXPECT_EQ(lines[i].find(" lost, then "), std::string::npos) << lines[i];
            continue;
        }
        ++lost;
        EXPECT_NE(lines[i].find(": " + wrong[0].get<std::string>() + " lost, then "), std::string::npos) << lines[i];
    }
    // Pins the fixture itself: if its wrong words were removed, the branch above would be skipped
    // and the losing path would no longer be tested.
    EXPECT_EQ(lost, 3) << "the fixture lists a wrong word in three of its four levels";
    EXPECT_EQ(lines.back(), std::to_string(levels.size()) + " passed, 0 failed");

    // The trace shows each restart and each next level as a reload of scene 1, and one bot line per level.
    int loads = 0, botLines = 0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const json j = json::parse(line);
        // "index" is read only after the event is known to be scene_load, since other events need
        // not carry that key. Loads of other scenes are not counted.
        if (j["event"] == "scene_load" && j["index"] == 1) ++loads;
        if (j["event"] == "bot_level") ++botLines;
    }
    EXPECT_EQ(botLines, static_cast<int>(levels.size()));
    // With the fixture's four levels and three losses this is 4 + 3 + 1 = 8 loads. The last win
    // reloads the scene too, which is why all four wins count on top of the first load.
    EXPECT_EQ(loads, static_cast<int>(levels.size()) + lost + 1) << "first load, a restart per lost level, a reload per win";
}

// The shipped pace: every panel at most 4 s of real time after its finger-up, and at most 1 s after a
// tap that hurries the resolution; without --hurry no tap is made.
TEST_F(PuzzleCommands, BotTraceShowsEachPanelSoonAfterTheFingerUpAndSoonerAfterAHurry) {
    const auto content = FixtureContent();
    for (const bool hurry : {false, true}) {
        // Each pace gets its own trace file, so the hurried pass cannot read lines written by the
        // calm one.
        const std::string trace = (dir_ / (hurry ? "hurried.jsonl" : "calm.jsonl")).string();
        ASSERT_EQ(Run(std::string("bot --levels all --lose --quiet ") + (hurry ? "--hurry " : "") + "--content " +
                      content.string() + " --trace " + trace),
                  0)
            << Read("out.txt") << Read("err.txt");
        int levels = 0;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            const json j = json::parse(line);
            if (j["event"] != "bot_level") continue;
            ++levels;
            // The lower bound catches a panel that appears almost at once, which would pass the 4
            // s limit while leaving no time for the resolution to be seen.
            EXPECT_GT(j["panel_seconds"].get<double>(), 0.5) << line;
            EXPECT_LE(j["panel_seconds"].get<double>(), 4.0) << line;
            if (hurry) {
                EXPECT_GT(j["hurry_seconds"].get<double>(), 0) << line;
                EXPECT_LE(j["hurry_seconds"].get<double>(), 1.0) << line;
            } else {
                // -1 is the trace's value for a level in which no hurrying tap was made, distinct
                // from any measured time.
                EXPECT_EQ(j["hurry_seconds"].get<double>(), -1) << line;
            }
        }
        // Without this count an empty trace would pass, because all the timing checks sit inside
        // the loop over its lines.
        EXPECT_EQ(levels, static_cast<int>(ReadJson(FixtureCatalogue())["levels"].size()));
    }
}

// Two levels are played into the save, so the next run with it must open at level 3, which the
// four-level fixture has. The last run leaves out --save while the file still exists, proving that
// the save is not picked up by itself.
TEST_F(PuzzleCommands, BotKeepsProgressOnlyInASaveItIsGiven) {
    const std::string save = (dir_ / "save.db").string();
    const std::string fixture = " --content " + FixtureContent().string();
    ASSERT_EQ(Run("bot --levels 2 --quiet --save " + save + fixture), 0) << Read("out.txt") << Read("err.txt");
    ASSERT_EQ(Run("bot --levels 1 --quiet --save " + save + fixture), 0) << Read("out.txt") << Read("err.txt");
    EXPECT_EQ(OutLines().front().rfind("level 3: ", 0), 0u) << "the second run goes on from the saved progress";

    ASSERT_EQ(Run("bot --levels 1 --quiet" + fixture), 0) << Read("err.txt");
    EXPECT_EQ(OutLines().front().rfind("level 1: ", 0), 0u) << "without --save every run starts afresh";
}

TEST_F(PuzzleCommands, BotFailsALevelThatCannotGoOnAndSaysWhy) {
    // The win panel's button lost its binding: the level is won but nothing leads to the next one.
    const auto content = FixtureContent([](const std::filesystem::path& root) {
        EditJsonFile(root / "scenes/puzzle/level.json", [](json& scene) {
            ForEachComponent(scene, [](json& object, json& component) {
                // An empty array keeps the onClick key in place and takes away its calls, so the
                // button is still there to be found and pressed but leads nowhere.
                if (object["name"] == "NextButton" && component["type"] == "Button") component["onClick"] = json::array();
            });
        });
    });
    EXPECT_EQ(Run("bot --levels 2 --quiet --content " + content.string()), 1) << Read("out.txt");
    const auto lines = OutLines();
    // Two level lines and the total. Both levels use the same edited scene, so the second fails as
    // well and the total is 0 passed, 2 failed.
    ASSERT_EQ(lines.size(), 3u) << Read("out.txt");
    EXPECT_NE(lines[0].find("FAILED"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no button of a shown panel calls NextLevel"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 2: ", 0), 0u) << "a failed level is skipped, not repeated: " << lines[1];
    EXPECT_EQ(lines.back(), "0 passed, 2 failed");
}

TEST_F(PuzzleCommands, ValidatePassesTheShippedContent) {
    // No folder is named, which leaves validateDir unset as the options test shows; the closing
    // sentence is checked too, so a run that ends well without having played the words does not
    // pass.
    ASSERT_EQ(Run("validate --quiet"), 0) << Read("out.txt") << Read("err.txt");
    EXPECT_NE(Read("out.txt").find("every correct word wins its level and every listed wrong word loses it"),
              std::string::npos)
        << Read("out.txt");
}

struct Breakage {
    // Serves both as the source of the test case's name and as the text printed for the parameter.
    const char* what;
    // Handed to FixtureContent as its change, so it receives the root of a scratch copy and may
    // overwrite or delete files there.
    std::function<void(const std::filesystem::path&)> apply;
    std::vector<std::string> lines;  // the problems: each a whole line of the report, and no others
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Breakage. Without it the parameter would be printed as raw bytes.
void PrintTo(const Breakage& b, std::ostream* out) { *out << b.what; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class BrokenContent : public PuzzleCommands, public ::testing::WithParamInterface<Breakage> {};

// The edit gets the array itself by reference, counted from 0, while reports count from 1:
// levels[0] is "level 1".
void EditLevels(const std::filesystem::path& root, const std::function<void(json&)>& edit) {
    EditJsonFile(root / "puzzle/levels.json", [&](json& catalogue) { edit(catalogue["levels"]); });
}

TEST_P(BrokenContent, IsRefusedNamingFileLevelAndField) {
    const auto content = FixtureContent(GetParam().apply);
    EXPECT_EQ(Run("validate " + content.string()), 1) << Read("out.txt");
    const auto lines = OutLines();
    // Looks for each whole line anywhere in the report, so the order is left open here; the thread
    // test below checks the order.
    for (const std::string& expected : GetParam().lines)
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << "missing: " << expected << "\n"
                                                                                  << Read("out.txt");
    const std::size_t n = GetParam().lines.size();
    // The total closes the gap the search leaves: an unexpected extra problem raises the number.
    // The singular form is used for exactly one.
    EXPECT_EQ(lines.back(), std::to_string(n) + (n == 1 ? " problem found" : " problems found")) << "nothing else is wrong";
}

const std::string kFile = "puzzle/levels.json: ";

INSTANTIATE_TEST_SUITE_P(
    Validate, BrokenContent,
    ::testing::Values(
        Breakage{"several faults at once, each reported",
                 [](const std::filesystem::path& root) {
                     EditLevels(root, [](json& levels) {
                         levels[0]["difficulty"] = 1.5;
                         levels[1]["correct"] = json::array();
                         // The braces make a one-element array holding the level's own first
                         // correct word, so the clash is reported at incorrect[0].
                         levels[2]["incorrect"] = {levels[2]["correct"][0]};
                         // Each letter counts as often as the word using it most: e twice
                         // (watermelon), r three times (strawberry), p three times (pineapple),
                         // and w, a, t, m, l, o, n, i, s, b, y once each, giving 8 + 11 = 19 tiles
                         // for 16 cells. The same words lift the difficulty to 30.6, far above the
                         // permitted 7.9 + 4.0, so this level yields two lines.
                         levels[3]["correct"] = {"watermelon", "pineapple", "strawberry"};
                         levels[3].erase("incorrect");
                     });
                 },
                 {kFile + "level 1: difficulty: is 1.5; it must lie from 0 to 1",
                  kFile + "level 2: correct: is empty; a level needs at least one correct word",
                  kFile + "level 3: incorrect[0]: \"sun\" is listed twice in this level (also correct[0])",
                  kFile + "level 4: its words need 19 letter tiles, but the grid has only 16 cells (a letter "
                          "counts as often as the word that uses it most)",
                  kFile + "level 4: its difficulty 30.6 rises more than 4.0 above the previous level's 7.9; "
                          "move it later"}},
        Breakage{"a word without picture card or clip",
                 [](const std::filesystem::path& root) {
                     // One unknown word gives two problems, as the picture card and the clip are
                     // looked up separately and the first miss does not end the check.
                     EditLevels(root, [](json& levels) { levels[0]["correct"] = {"kat"}; });
                 },
                 {kFile + "level 1: correct[0]: \"kat\" has no prefab (expected templates/words/kat.json; "
                          "scripts/make-puzzle-templates writes one per picture of assets/pictures.json)",
                  kFile + "level 1: correct[0]: \"kat\" has no clip (expected sounds/words/kat.wav in the content, or "
                          "words/kat.wav among the generated assets: list the word in assets/words.json)"}},
        Breakage{"a letter without a tile template",
                 [](const std::filesystem::path& root) {
                     std::filesystem::remove(root / "templates/CartoonFont_Z.json");
                     // The other levels are dropped so that the report concerns this one alone.
                     // The missing tile is the sole complaint, so zebra's card and clip must stay
                     // available in the content.
                     EditLevels(root, [](json& levels) { levels.erase(levels.begin() + 1, levels.end()); levels[0]["correct"] = {"zebra"}; });
                 },
                 {kFile + "level 1: correct[0]: no tile template for the letter Z (expected templates/CartoonFont_Z.json)"}},
        Breakage{"a picture card that is broken or shows no listed picture",
                 [](const std::filesystem::path& root) {
                     // Each temporary stream closes at the end of its statement, so the file is
                     // complete before validate starts. The cat card fails to load because of its
                     // component type; the dog card loads but shows no picture, and the two get
                     // different messages.
                     std::ofstream(root / "templates/words/cat.json") << R"({"name": "cat", "components": [{"type": "Nope"}]})";
                     std::ofstream(root / "templates/words/dog.json") << R"({"name": "dog"})";
                     EditLevels(root, [](json& levels) { levels.erase(levels.begin() + 1, levels.end()); });
                 },
                 {kFile + "level 1: correct[0]: the prefab words/cat is broken: templates/words/cat.json: cat: "
                          "components[0]: unknown component type \"Nope\"",
                  kFile + "level 1: incorrect[0]: the prefab words/dog shows no picture of assets/pictures.json"}},
        Breakage{"an empty catalogue", [](const std::filesystem::path& root) {
                     // Assigning an empty array keeps the "levels" key, so the case is an empty
                     // list and not a missing one.
                     EditLevels(root, [](json& levels) { levels = json::array(); });
                 },
                 {kFile + "levels: is empty; the catalogue needs at least one level"}},
        Breakage{"a catalogue that is not JSON", [](const std::filesystem::path& root) {
                     // The text is 14 characters long, counting its final space, so the parser
                     // meets the end of input at column 15. Changing even a space here moves the
                     // column in the expected line.
                     std::ofstream(root / "puzzle/levels.json") << "{ \"levels\": [ ";
                 },
                 {kFile + "not valid JSON: parse error at line 1, column 15: syntax error while parsing value - "
                          "unexpected end of input; expected '[', '{', or a literal"}},
        Breakage{"a level whose win never shows",
                 [](const std::filesystem::path& root) {
                     // The scene edit below hits every level, so one level is kept to get one
                     // line. Its wrong word adds none, because the lose panel stays linked.
                     EditLevels(root, [](json& levels) { levels.erase(levels.begin() + 1, levels.end()); });
                     EditJsonFile(root / "scenes/puzzle/level.json", [](json& scene) {
                         ForEachComponent(scene, [](json&, json& component) {
                             if (component["type"] == "WordManager") component.erase("winPanel");
                         });
                     });
                 },
                 {kFile + "level 1: correct[0]: the bot could not win with \"cat\": the win panel did not show within "
                          "3600 frames of \"CAT\""}},
        Breakage{"more words than a level takes",
                 [](const std::filesystem::path& root) {
                     EditLevels(root, [](json& levels) {
                         levels.erase(levels.begin() + 1, levels.end());
                         // Four correct and three wrong words are each one over the limit.
                         // Together they need 14 letter tiles (13 different letters, with e twice
                         // for "bee"), which fit the 16 cells, so no tile problem joins the two
                         // expected lines.
                         levels[0]["correct"] = {"cat", "dog", "cow", "sun"};
                         levels[0]["incorrect"] = {"bee", "bed", "owl"};
                     });
                 },
                 {kFile + "level 1: correct: lists 4 words; a level takes one to 3",
                  kFile + "level 1: incorrect: lists 3 words; a level takes up to 2"}},
        Breakage{"a start scene that does not load",
                 [](const std::filesystem::path& root) {
                     // A number where the name should be text makes the load itself fail. The
                     // message passes through several layers, each putting its own context in
                     // front.
                     std::ofstream(root / "scenes/puzzle/start.json") << R"({"objects": [{"name": 3}]})";
                 },
                 {"builds/puzzle.json: the start scene (build index 0) did not load: the scene of build index 0 did "
                  "not load: SCENE: cannot load scene 0: scenes/puzzle/start.json: (object): name: every object needs a "
                  "non-empty text name"}},
        Breakage{"a start scene that never reaches the puzzle",
                 [](const std::filesystem::path& root) {
                     // This scene is well formed and loads, but its one object has no components,
                     // so nothing moves on to build index 1 and the frame limit ends the wait.
                     std::ofstream(root / "scenes/puzzle/start.json") << R"({"objects": [{"name": "Startup"}]})";
                 },
                 {"builds/puzzle.json: the start scene (build index 0) did not go on to the puzzle scene (build index "
                  "1) within 120 frames"}}),
    NameFrom<&Breakage::what>{});

TEST_F(PuzzleCommands, ValidateReportsTheSameProblemsInCatalogueOrderOnAnyNumberOfThreads) {
    // No lose panel: every listed wrong word fails, on levels that different threads play.
    const auto content = FixtureContent([](const std::filesystem::path& root) {
        EditJsonFile(root / "scenes/puzzle/level.json", [](json& scene) {
            ForEachComponent(scene, [](json&, json& component) {
                if (component["type"] == "WordManager") component.erase("losePanel");
            });
        });
    });
    const auto lose = [](int level, const std::string& word, const std::string& linked) {
        return kFile + "level " + std::to_string(level) + ": incorrect[0]: the bot could not lose with \"" + word +
               "\": the lose panel did not show within 3600 frames of \"" + linked + "\"";
    };
    // Level 2 is absent because it lists no wrong word. The order is that of the catalogue,
    // whichever thread finishes first.
    const std::vector<std::string> expected = {lose(1, "dog", "DOG"), lose(3, "cup", "CUP"), lose(4, "sun", "SUN"),
                                               "3 problems found"};
    std::string single;
    for (const char* jobs : {"1", "3"}) {
        EXPECT_EQ(Run("validate --quiet --jobs " + std::string(jobs) + " " + content.string()), 1) << Read("out.txt");
        std::vector<std::string> lines = OutLines();
        // Guards the erase below: with fewer lines than expected, the end iterator minus four
        // would point before the beginning.
        ASSERT_GE(lines.size(), expected.size()) << Read("out.txt");
        // Keeps the last four lines, the three problems and the total, so whatever the report
        // prints ahead of them does not disturb the comparison. Comparing whole vectors checks the
        // order as well.
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(expected.size()));
        EXPECT_EQ(lines, expected) << "--jobs " << jobs;
        // The single-threaded pass comes first and stores its full report; the pass with three
        // jobs is compared with it, including the leading lines trimmed above.
        if (single.empty()) single = Read("out.txt");
        else EXPECT_EQ(Read("out.txt"), single) << "the whole report is the same with --jobs " << jobs;
    }
}

}  // namespace
