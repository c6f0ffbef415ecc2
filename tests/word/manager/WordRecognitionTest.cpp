// Reading a chain of tiles as a word, classifying it against the level's lists, finding its record,
// and hinting the next letter of the shortest matching correct word.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PuzzleTestWorld.h"
#include "platform/store/KeyValueStore.h"
#include "support/CaseName.h"

namespace {

// --- Reading and classifying ----------------------------------------------------------------------

struct NameCase {
    const char* name;
    std::vector<std::string> names;
    std::string word;
};

class GetWordTest : public testing::TestWithParam<NameCase> {};

// Objects are made by name alone and no frame runs, so the manager has not set up its level yet.
// GetWord therefore has to work from the object names and needs neither collected tiles nor Letter
// components.
TEST_P(GetWordTest, ReadsTileLettersFromObjectNames) {
    PuzzleTestWorld p;
    std::vector<ObjectRef> objects;
    for (const auto& n : GetParam().names) objects.push_back(p.world.CreateObject(n).Handle());
    EXPECT_EQ(p.manager->GetWord(objects), GetParam().word);
}

// The letter is the single character right after the prefix and whatever follows is ignored, so
// "CartoonFont_Asuffix" gives "A" and not "ASUFFIX". The prefix is matched with its exact case and
// needs a character behind it.
INSTANTIATE_TEST_SUITE_P(
    Names, GetWordTest,
    testing::Values(NameCase{"Copies", {"CartoonFont_C(Clone)", "CartoonFont_A(Clone)", "CartoonFont_T(Clone)"}, "CAT"},
                    NameCase{"Suffixed", {"CartoonFont_Asuffix"}, "A"},
                    // A chain whose third object is not a tile reads as nothing at all.
                    NameCase{"OneNotATile", {"CartoonFont_C", "CartoonFont_A", "Rock", "CartoonFont_T"}, ""},
                    // Exactly the prefix, or the prefix in another case, is no tile.
                    NameCase{"PrefixAlone", {"CartoonFont_"}, ""},
                    NameCase{"LowerCasePrefix", {"cartoonfont_A"}, ""},
                    NameCase{"MixedCasePrefix", {"CartoonFonT_A"}, ""},
                    NameCase{"NoObjects", {}, ""}),
    NameFrom<&NameCase::name>{});

// A dead handle empties the whole result: C is still there, yet the answer is "" and not "C".
TEST(WordRecognitionTest, AGoneTileEndsTheWordLikeAnObjectThatIsNoTile) {
    PuzzleTestWorld p;
    SceneObject& c = p.world.CreateObject("CartoonFont_C");
    SceneObject& a = p.world.CreateObject("CartoonFont_A");
    std::vector<ObjectRef> objects = {c.Handle(), a.Handle()};
    // Destroyed after the handles were taken and with no frame in between, so the list still has
    // two entries and the second one must already read as gone.
    p.world.Destroy(a);
    EXPECT_EQ(p.manager->GetWord(objects), "");
}

// The status is 1 for a word in the correct list, 0 for one in the incorrect list and -1 for
// neither. The return value is true for both 1 and 0, so it alone does not tell a right word from
// a wrong one.
struct GuessCase {
    std::string chain;
    bool listed;
    int status;
};

class IsWordTest : public testing::TestWithParam<GuessCase> {};

TEST_P(IsWordTest, ClassifiesTheChainAndAlwaysWritesTheStatus) {
    PuzzleTestWorld p;
    // "tea" stands in both lists: the correct verdict wins.
    p.UseLevels({PuzzleTestWorld::Level({"Cat", "tea"}, {"dog", "tea"}, 1)});
    p.RunSetUp();
    std::vector<Ref<Letter>> chain;
    std::map<char, int> used;
    // The count per letter picks a different tile for each repeat: a chain TOT would take T tile
    // 0, O tile 0, then T tile 1. TileOf gives null when the level has too few tiles and the
    // result is used unchecked, so a new case must be spellable from the level's tiles.
    for (char c : GetParam().chain) chain.push_back(p.TileOf(c, used[c]++)->RefTo<Letter>());
    // A value that is no valid status, so a path that leaves it unwritten shows up as 42.
    int status = 42;
    EXPECT_EQ(p.manager->IsWord(chain, status), GetParam().listed);
    EXPECT_EQ(status, GetParam().status);
    EXPECT_EQ(p.manager->GetWord(chain), GetParam().chain);
}

// ACT has the letters of "Cat" in another order and CA is merely its start, so both are unlisted.
// CAT matches the listed "Cat", which shows that case is ignored. The empty chain gets a name of
// its own because a test name may not be empty.
INSTANTIATE_TEST_SUITE_P(Chains, IsWordTest,
                         testing::Values(GuessCase{"CAT", true, 1}, GuessCase{"TEA", true, 1},
                                         GuessCase{"DOG", true, 0}, GuessCase{"ACT", false, -1},
                                         GuessCase{"CA", false, -1}, GuessCase{"", false, -1}),
                         [](const auto& test) { return test.param.chain.empty() ? std::string("Empty") : test.param.chain; });

TEST(WordRecognitionTest, WordRecordsAreFoundInAnyCaseCorrectListFirst) {
    PuzzleTestWorld p;
    LevelWords level = PuzzleTestWorld::Level({"cat", "tea"}, {"dog", "TEA"});
    p.UseLevels({level});
    // One frame is enough for the manager to have a current level; record lookup does not wait for
    // the tiles.
    p.Frames(1);
    const Word* cat = p.manager->GetWordObject("cAT");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->name, "cat");
    const Word* tea = p.manager->GetWordObject("tea");
    ASSERT_TRUE(tea);
    // Compared by address, since "tea" and "TEA" both match and the name alone would be weak proof
    // of which list answered. The pointer leads into the manager's current level, not to a copy.
    EXPECT_EQ(tea, &p.manager->CurrentLevel()->correctWords[1]);
    const Word* dog = p.manager->GetWordObject("DOG");
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog, &p.manager->CurrentLevel()->incorrectWords[0]);
    EXPECT_FALSE(p.manager->GetWordObject("cow"));
    EXPECT_FALSE(p.manager->GetWordObject(""));
}

TEST(WordRecognitionTest, CompletedStaysFalseAndALevelWithoutCorrectWordsDoesNotDivideByZero) {
    PuzzleTestWorld p;
    p.UseLevels({PuzzleTestWorld::Level({"cat"}), PuzzleTestWorld::Level({}, {"dog"})});
    p.Frames(1);
    EXPECT_EQ(p.manager->WordsFound(), 0);
    EXPECT_FALSE(p.manager->Completed());

    PuzzleTestWorld q;
    q.UseLevels({PuzzleTestWorld::Level({"cat"}), PuzzleTestWorld::Level({}, {"dog"})});
    // Stored before the first frame, so that the manager starts on level 1, the one with an empty
    // correct list. There the found count and the total are both zero, and Completed must still
    // answer false.
    q.world.Store().SetInt(WordManager::PLAYED_LEVEL_KEY, 1);
    q.Frames(1);
    ASSERT_EQ(q.manager->PlayedLevel(), 1);
    EXPECT_FALSE(q.manager->Completed());
}

// --- Hints ----------------------------------------------------------------------------------------

class HintTest : public testing::Test {
protected:
    // Call this before asking for hints: it returns once the tile list exists, and until then no
    // tile can be hinted.
    void SetUpLevel(std::vector<std::string> correct) {
        p.UseLevels({PuzzleTestWorld::Level(std::move(correct))});
        p.RunSetUp();
    }
    Letter* Hinted() const { return p.manager->LastHintLetter().Get(); }
    // Lets a running pulse swell the tile for a while.
    void Pulse() { p.Frames(3); }
    // Vec3::One is the originalScale that TileJson gives each tile, while its hintScale is 2, so a
    // running pulse moves the tile away from this exact value.
    static bool AtNormalScale(const Letter* l) { return l->Object().LocalScale() == Vec3::One(); }
    // Ties `tile` to a neighbour, as the touch linking does for every tile after the first.
    static void Tie(Letter& tile, Letter& other) {
        // The left point comes from the tile itself and the right point from its neighbour. Only
        // `tile` is marked as connected; `other` stays free for hinting.
        tile.MarkConnected(tile.Object().FindChild("Rope/Left")->Handle(), other.Object().FindChild("Rope/Right")->Handle(), false);
    }

    PuzzleTestWorld p;
};

TEST_F(HintTest, TheEmptyChainHintsTheFirstLetterOfTheShortestCorrectWord) {
    SetUpLevel({"goat", "cow"});
    p.manager->HighlightHints("");
    EXPECT_EQ(Hinted(), p.TileOf('C'));
}

// After two letters "cat" asks for T and "cart" for R, so a hinted T shows that length decides and
// not list order.
TEST_F(HintTest, TheShortestMatchingWordGivesTheNextLetter) {
    SetUpLevel({"cart", "cat"});
    p.manager->HighlightHints("CA");
    EXPECT_EQ(Hinted(), p.TileOf('T'));
    p.manager->HighlightHints("ca");  // either case
    EXPECT_EQ(Hinted(), p.TileOf('T'));
}

TEST_F(HintTest, AmongEquallyShortWordsTheFirstListedOneIsHinted) {
    SetUpLevel({"cow", "cat"});
    p.manager->HighlightHints("C");
    EXPECT_EQ(Hinted(), p.TileOf('O'));
}

TEST_F(HintTest, AFinishedWordOrNoMatchingWordStopsTheHint) {
    SetUpLevel({"cat"});
    // Two ways to have no next letter: CAT is complete, and DOG begins no listed word. The hint is
    // started anew for each, so the second does not profit from the first one's stop.
    for (const char* chain : {"CAT", "DOG"}) {
        p.manager->HighlightHints("CA");
        Letter* t = Hinted();
        ASSERT_EQ(t, p.TileOf('T'));
        Pulse();
        // Without a visibly swollen tile the checks for normal scale below would pass even if
        // nothing had been stopped.
        ASSERT_FALSE(AtNormalScale(t));
        p.manager->HighlightHints(chain);
        EXPECT_FALSE(p.manager->LastHintLetter().IsSet()) << chain;
        EXPECT_TRUE(AtNormalScale(t)) << chain;
        // More frames tell a stopped pulse from one whose scale was merely reset and which would
        // swell again.
        Pulse();
        EXPECT_TRUE(AtNormalScale(t)) << chain;
    }
}

// The word "tot" yields two T tiles and one O, which lets the test use up the free T tiles one by
// one.
TEST_F(HintTest, OnlyFreeTilesAreHintedAndWithoutOneTheOldHintStops) {
    SetUpLevel({"tot"});
    Letter* first = p.TileOf('T', 0);
    Letter* second = p.TileOf('T', 1);
    Letter* o = p.TileOf('O');
    ASSERT_TRUE(first && second && o);

    // The first tile of a chain has no tie yet, so it can itself be hinted.
    p.manager->HighlightHints("");
    EXPECT_EQ(Hinted(), first);

    Tie(*first, *o);
    p.manager->HighlightHints("");
    EXPECT_EQ(Hinted(), second);

    Pulse();
    // The tile is tied while its own hint still pulses. "TO" then wants a T, both are taken, and
    // the old pulse has to end although no new tile replaces it.
    Tie(*second, *o);
    p.manager->HighlightHints("TO");
    EXPECT_FALSE(p.manager->LastHintLetter().IsSet());
    EXPECT_TRUE(AtNormalScale(second));
}

TEST_F(HintTest, ANewHintRestartsThePulseEvenOnTheSameTile) {
    SetUpLevel({"cat"});
    p.manager->HighlightHints("CA");
    Letter* t = Hinted();
    Pulse();
    ASSERT_FALSE(AtNormalScale(t));
    p.manager->HighlightHints("CA");
    EXPECT_EQ(Hinted(), t);
    // Read with no frame after the second call, so the scale was put back by the call itself.
    EXPECT_TRUE(AtNormalScale(t));  // stopped first, so the new pulse starts from the normal scale
}

TEST_F(HintTest, ClearHintsStopsThePulseAndForgetsTheTile) {
    SetUpLevel({"cat"});
    p.manager->HighlightHints("");
    Letter* t = Hinted();
    Pulse();
    p.manager->ClearHints();
    EXPECT_FALSE(p.manager->LastHintLetter().IsSet());
    EXPECT_TRUE(AtNormalScale(t));
    p.manager->ClearHints();  // nothing to stop
    EXPECT_TRUE(AtNormalScale(t));
}

TEST_F(HintTest, BeforeTheTilesAreCollectedNoTileIsHinted) {
    p.UseLevels({PuzzleTestWorld::Level({"cat"})});
    // Six frames of 0.125 s are 0.75 s, a moment in the middle of the set-up; the two assertions
    // below fail if a change of timing moves it.
    p.Frames(6);  // some tiles exist, the list does not yet
    ASSERT_FALSE(p.Tiles().empty());
    ASSERT_FALSE(p.manager->LevelLetters());
    p.manager->HighlightHints("");
    EXPECT_FALSE(p.manager->LastHintLetter().IsSet());
}

}  // namespace
