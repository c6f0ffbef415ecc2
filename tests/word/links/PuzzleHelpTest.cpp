// PuzzleHelp: the hint reveals the shortest correct word a letter at a time and pulses its tile, also
// before any tile is touched; the shuffle gives every tile another's cell; both cool down, and neither
// acts while a chain is held or a word is resolved.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LinkScene.h"
#include "platform/ui/Label.h"
#include "word/PuzzleHelp.h"

namespace {

struct HelpScene : LinkScene {
    PuzzleHelp* help = nullptr;
    Label* label = nullptr;
    ScriptedTouch finger{world, 0};

    HelpScene() : LinkScene({"cat", "at"}, {"dog"}) {
        SceneObject& object = world.CreateObject("Help");
        help = &object.AddComponent<PuzzleHelp>();
        label = &object.AddComponent<Label>();
        help->hintLabel = label->RefTo<Label>();
        help->coolDownSeconds = 0.5f;
    }
    // Steps past the cool-down.
    void Wait() { Step(40); }
    std::vector<Vec3> Places() const {
        std::vector<Vec3> p;
        for (const Ref<Letter>& t : tiles) p.push_back(t->Object().Position());
        return p;
    }
};

}  // namespace

TEST(PuzzleHelpTest, EachHintRevealsOneMoreLetterOfTheShortestWordAndPulsesItsTile) {
    HelpScene s;
    struct Step {
        std::string shown;
        char pulsing;
    };
    // "at" is shorter than "cat"; a third hint has nothing more to reveal and pulses the last letter again.
    for (const Step& step : {Step{"A _", 'a'}, Step{"A T", 't'}, Step{"A T", 't'}}) {
        s.help->Hint();
        EXPECT_EQ(s.label->Text(), step.shown);
        for (char c : std::string("catdog"))
            EXPECT_EQ(s.Tile(c).IsHinting(), c == step.pulsing) << step.shown << ": " << c;
        s.Wait();
    }
    EXPECT_EQ(s.help->Revealed(), 2);
}

TEST(PuzzleHelpTest, HelpWaitsForItsCoolDownAndForTheTilesToBeFree) {
    HelpScene s;
    s.help->Hint();
    s.help->Hint();
    EXPECT_EQ(s.help->Revealed(), 1) << "a second press within the cool-down does nothing";
    s.Wait();

    s.Press(s.finger, 'c');
    s.help->Hint();
    const std::vector<Vec3> before = s.Places();
    s.help->Shuffle();
    EXPECT_EQ(s.help->Revealed(), 1) << "no hint while a chain is held";
    EXPECT_EQ(s.Places(), before) << "no shuffle while a chain is held";
    s.DragTo(s.finger, 'a');
    s.DragTo(s.finger, 't');
    s.Release(s.finger);
    ASSERT_EQ(s.linker->GuessStatus(), 1);
    s.help->Shuffle();
    EXPECT_EQ(s.Places(), before) << "no shuffle while a word is resolved";
}

TEST(PuzzleHelpTest, AShuffleGivesEveryTileAnotherTilesCell) {
    HelpScene s;
    for (int round = 0; round < 5; ++round) {
        const std::vector<Vec3> before = s.Places();
        s.help->Shuffle();
        const std::vector<Vec3> after = s.Places();
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_NE(after[i], before[i]) << "round " << round << ", tile " << i;
            EXPECT_NE(std::find(before.begin(), before.end(), after[i]), before.end()) << "a cell a tile stood on";
        }
        std::set<std::pair<float, float>> cells;
        for (Vec3 v : after) cells.insert({v.x, v.y});
        EXPECT_EQ(cells.size(), before.size()) << "one tile a cell";
        s.Wait();
    }
    // The shuffled tiles still spell the word.
    s.Spell(s.finger, "cat");
    EXPECT_EQ(s.linker->GuessStatus(), 1);
}
