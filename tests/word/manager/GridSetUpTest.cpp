// The puzzle scene's set-up: dressing the scene, the level's tiles and decoys on the 4 by 4 grid, their
// positions and order, the timing of their creation, and data that cannot be laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "PuzzleTestWorld.h"

namespace {

// Runs the puzzle scene's set-up in a small test world and checks what it leaves behind. A test
// sets up the manager's levels and switches first, then steps frames or calls RunSetUp, because
// the set-up reads them while it runs. After that it compares the tiles in the scene with the
// manager's own records: the collected letter list, the grid cells and the block size. Where
// random draws matter, the world's generator is seeded before the set-up starts, so a failing
// layout can be repeated from its seed.
char LetterOf(const SceneObject& tile) { return tile.Name()[WordManager::OBJ_PREFIX.size()]; }

// Letters without a tile get no entry at all, so two of these maps are equal only when both the
// letters and their numbers agree.
std::map<char, int> LetterCounts(const std::vector<SceneObject*>& tiles) {
    std::map<char, int> counts;
    for (const SceneObject* t : tiles) ++counts[LetterOf(*t)];
    return counts;
}

// One level and the tiles it must yield. The total is the level's own letters plus
// floor(difficulty * free cells), where the grid has 16 cells: apple has 5 letters, so 11 cells
// are free, and difficulty 1 gives 5 + 11 = 16.
struct TileCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> correct;
    std::vector<std::string> incorrect;
    float difficulty;
    // With difficulty 0 there are no decoys, and the map must then match the tiles exactly.
    std::map<char, int> ownLetters;  // at least these tiles
    int tiles;
};

class GridTileCountTest : public testing::TestWithParam<TileCase> {};

TEST_P(GridTileCountTest, PlacesTheLevelsLettersAndDecoysByDifficulty) {
    const TileCase& c = GetParam();
    PuzzleTestWorld p;
    // The level must be in place before RunSetUp, which builds the tiles from it.
    p.UseLevels({PuzzleTestWorld::Level(c.correct, c.incorrect, c.difficulty)});
    p.RunSetUp();

    std::vector<SceneObject*> tiles = p.Tiles();
    ASSERT_EQ(static_cast<int>(tiles.size()), c.tiles);
    // The list is absent until the set-up has collected the tiles, so it is asserted before the
    // next line reads its size.
    ASSERT_TRUE(p.manager->LevelLetters());
    EXPECT_EQ(static_cast<int>(p.manager->LevelLetters()->size()), c.tiles);
    std::map<char, int> counts = LetterCounts(tiles);
    // Only a lower bound, which leaves room for decoys that repeat one of the level's letters. A
    // letter with no tile is inserted here with count 0 and fails the check.
    for (const auto& [letter, n] : c.ownLetters) EXPECT_GE(counts[letter], n) << letter;
    // Without decoys the counts must be exact, which also rules out tiles for letters that the
    // level does not use.
    if (c.difficulty == 0) {
        EXPECT_EQ(counts, c.ownLetters);
    }

    // Adds up the occupancy of all 16 cells. The grid's record has to agree with the number of
    // tile objects, or later placement would work from a wrong picture of what is free.
    int used = 0;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) used += p.manager->GridCell(col, row);
    EXPECT_EQ(used, c.tiles);
}

// A letter needs as many tiles as the word that holds it most often, not the sum over words: cat
// and act share C, A and T, so they need 3 tiles and not 6, and pale adds nothing to apple. The
// sixteen-letter word leaves 0 free cells, so even difficulty 1 adds no decoy.
INSTANTIATE_TEST_SUITE_P(
    Levels, GridTileCountTest,
    testing::Values(
        TileCase{"anagrams", {"cat", "act"}, {}, 0, {{'C', 1}, {'A', 1}, {'T', 1}}, 3},
        TileCase{"incorrect_word_inside_correct", {"apple"}, {"pale"}, 0, {{'A', 1}, {'P', 2}, {'L', 1}, {'E', 1}}, 5},
        TileCase{"repeated_letters", {"banana"}, {}, 0, {{'B', 1}, {'A', 3}, {'N', 2}}, 6},
        // 11 cells stay free: floor(0.5 * 11) = 5 decoys.
        TileCase{"half_the_free_cells", {"apple"}, {}, 0.5f, {{'A', 1}, {'P', 2}, {'L', 1}, {'E', 1}}, 10},
        TileCase{"every_free_cell", {"apple"}, {}, 1, {{'A', 1}, {'P', 2}, {'L', 1}, {'E', 1}}, 16},
        TileCase{"full_grid_takes_no_decoys", {"abcdefghijklmnop"}, {}, 1,
                 {{'A', 1}, {'B', 1}, {'C', 1}, {'D', 1}, {'E', 1}, {'F', 1}, {'G', 1}, {'H', 1},
                  {'I', 1}, {'J', 1}, {'K', 1}, {'L', 1}, {'M', 1}, {'N', 1}, {'O', 1}, {'P', 1}},
                 16}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(GridSetUpTest, DressesTheSceneBeforeTheFirstWait) {
    PuzzleTestWorld p;
    p.UseLevels({PuzzleTestWorld::Level({"cat"}, {}, 0, "It says meow")});
    p.manager->backgroundColors = {Rgba(1, 0, 0), Rgba(0, 1, 0), Rgba(0, 0, 1)};
    SceneObject& win = p.world.CreateObject("Win");
    SceneObject& lose = p.world.CreateObject("Lose");
    p.manager->winPanel = win.Handle();
    p.manager->losePanel = lose.Handle();
    // Three characters, all active to begin with as far as the count below cares: whatever their
    // state before, the set-up must leave one of them showing.
    for (int i = 0; i < 3; ++i) p.manager->characters.push_back(p.world.CreateObject("Character").Handle());
    Label& hint = p.world.CreateObject("Hint").AddComponent<Label>();
    p.manager->levelHint = hint.RefTo<Label>();

    // One frame starts the set-up and carries it as far as its first wait, so everything checked
    // below has to happen before that wait.
    p.Frames(1);

    EXPECT_FALSE(win.ActiveSelf());
    EXPECT_FALSE(lose.ActiveSelf());
    EXPECT_EQ(std::count_if(p.manager->characters.begin(), p.manager->characters.end(),
                            [](const ObjectRef& c) { return c->ActiveSelf(); }),
              1);
    EXPECT_EQ(hint.Text(), "It says meow");
    ASSERT_TRUE(p.manager->MainCam());
    const Rgba bg = p.manager->MainCam()->backgroundColor;
    // The camera's colour is looked up by equality, so it has to be one of the three listed
    // colours unchanged, whichever one was drawn.
    EXPECT_NE(std::find(p.manager->backgroundColors.begin(), p.manager->backgroundColors.end(), bg),
              p.manager->backgroundColors.end());
    // Tiles come only after the first wait, which a single frame does not outlast.
    EXPECT_TRUE(p.Tiles().empty());
}

TEST(GridSetUpTest, MakesOneTileEveryEighthSecondAfterHalfASecondThenCollectsThem) {
    PuzzleTestWorld p;
    p.UseLevels({PuzzleTestWorld::Level({"dog"})});
    p.Frames(1);  // t = 0.125: set-up begins, waits until t = 0.625
    // Four frames have now run and t = 0.5, one frame short of the end of the wait.
    p.Frames(3);
    EXPECT_TRUE(p.Tiles().empty());
    // These frames fall at t = 0.625, 0.75 and 0.875, one tile each. The step of 0.125 is a power
    // of two, so the times add up without rounding and no tile slips to a neighbouring frame.
    for (std::size_t made = 1; made <= 3; ++made) {
        p.Frames(1);
        EXPECT_EQ(p.Tiles().size(), made);
        // The collected list only exists once the wait after the last tile is over.
        EXPECT_FALSE(p.manager->LevelLetters());
    }
    // At t = 1.0 the wait after the third tile ends and the list is made.
    p.Frames(1);
    ASSERT_TRUE(p.manager->LevelLetters());
    const auto& letters = *p.manager->LevelLetters();
    std::vector<SceneObject*> tiles = p.Tiles();
    ASSERT_EQ(letters.size(), tiles.size());
    // Compares addresses, so the list must refer to the very objects in the scene, in the same
    // order, and not to copies.
    for (std::size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(&letters[i]->Object(), tiles[i]);
}

TEST(GridSetUpTest, TilesStandOnTheGridRowByRowFromTheTopLeftMarker) {
    PuzzleTestWorld p;
    // Difficulty 1 fills all 16 cells. With no cell left empty, tile i must stand in column i % 4
    // and row i / 4.
    p.UseLevels({PuzzleTestWorld::Level({"cat"}, {}, 1)});
    SceneObject& marker = p.world.CreateObject("TopLeft");
    marker.SetPosition({0, 0, 5});
    marker.SetRotation(Quat::Euler(0, 0, 45));  // plays no part: the grid runs along the world axes
    p.manager->topLeftPoint = marker.Handle();
    // Zero offsets switch the jitter off, so the positions can be compared with exact multiples of
    // the spacing.
    p.manager->xOffset = 0;
    p.manager->yOffset = 0;
    // Puts the manager somewhere else than the marker, so a grid that started from the manager
    // would fail the checks.
    p.manager->Object().SetPosition({7, 7, 7});
    p.RunSetUp();

    std::vector<SceneObject*> tiles = p.Tiles();
    ASSERT_EQ(tiles.size(), 16u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Columns are 0.75 apart to the right and rows 1.75 apart downwards. The integer division
        // for the row has to happen before the conversion to float.
        const float column = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
        const Vec3 at = tiles[i]->Position();
        EXPECT_NEAR(at.x, 0.75f * column, 1e-5f) << i;
        EXPECT_NEAR(at.y, -1.75f * row, 1e-5f) << i;
        EXPECT_NEAR(at.z, 5, 1e-5f) << i;
        // The tiles belong to the manager even though the marker decides where they stand.
        EXPECT_EQ(tiles[i]->ParentPtr(), &p.manager->Object());
    }
    // Column 2, row 1.
    EXPECT_NEAR(tiles[6]->Position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(tiles[6]->Position().y, -1.75f, 1e-5f);
}

TEST(GridSetUpTest, HorizontalJitterGrowsWithTheColumnAndVerticalJitterDoesNot) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        PuzzleTestWorld p;
        // Seeded before the set-up, which draws the jitter; seeding later would leave the layout
        // to the earlier state.
        p.world.GetRandom().Seed(seed);
        p.UseLevels({PuzzleTestWorld::Level({"cat"}, {}, 1)});
        p.RunSetUp();
        std::vector<SceneObject*> tiles = p.Tiles();
        ASSERT_EQ(tiles.size(), 16u);
        const Vec3 origin = p.manager->Object().Position();  // no marker: the manager's own position
        bool anyJitter = false;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const float column = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
            const Vec3 at = tiles[i]->Position() - origin;
            // What is left after taking away the regular grid position is the jitter. Its sign
            // does not matter, as only the size is checked.
            const float jx = at.x - 0.75f * column, jy = -1.75f * row - at.y;
            // The horizontal bound is 0.2 times the column: none in column 0 and up to 0.6 in
            // column 3. The small extra allows for float rounding.
            EXPECT_LE(std::abs(jx), 0.2f * column + 1e-5f) << "seed " << seed << " tile " << i;
            EXPECT_LE(std::abs(jy), 0.2f + 1e-5f) << "seed " << seed << " tile " << i;
            // The threshold lies above the rounding allowance, so rounding alone cannot pass for
            // jitter.
            anyJitter = anyJitter || std::abs(jx) > 1e-4f || std::abs(jy) > 1e-4f;
        }
        EXPECT_TRUE(anyJitter);
    }
}

// A small level must not crowd into one corner: every prefix of the spread order keeps the rows and
// the columns within one tile of each other, for any number of tiles and any seed.
TEST(GridSetUpTest, SpreadCellsFillRowsAndColumnsEvenly) {
    struct Case {
        std::vector<std::string> correct;
        float difficulty;
    };
    // These levels make 3, 4, 5, 6, 10 and 16 tiles, which tests the spread order at six different
    // lengths.
    const Case cases[] = {{{"cat"}, 0}, {{"frog"}, 0}, {{"apple"}, 0}, {{"banana"}, 0}, {{"apple"}, 0.5f}, {{"cat"}, 1}};
    for (const Case& c : cases)
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            PuzzleTestWorld p;
            p.world.GetRandom().Seed(seed);
            p.manager->spreadCells = true;
            p.UseLevels({PuzzleTestWorld::Level(c.correct, {}, c.difficulty)});
            p.RunSetUp();
            // Tiles per column, tiles per row and the total, all counted from the manager's grid
            // and not from positions, which the jitter would blur.
            int columns[4] = {}, rows[4] = {}, used = 0;
            for (int column = 0; column < 4; ++column)
                for (int row = 0; row < 4; ++row) {
                    const int cell = p.manager->GridCell(column, row);
                    columns[column] += cell, rows[row] += cell, used += cell;
                }
            ASSERT_EQ(used, static_cast<int>(p.Tiles().size())) << "one tile per cell";
            // Taking the array by reference keeps its length of 4 in the type, so an array of
            // another size would not compile.
            const auto spread = [](const int (&n)[4]) { return *std::max_element(n, n + 4) - *std::min_element(n, n + 4); };
            // Three tiles may fill columns as 1, 1, 1, 0, a difference of 1. Two of them in one
            // column would give 2, 1, 0, 0 and fail.
            EXPECT_LE(spread(columns), 1) << c.correct[0] << " at " << c.difficulty << ", seed " << seed;
            EXPECT_LE(spread(rows), 1) << c.correct[0] << " at " << c.difficulty << ", seed " << seed;
        }
}

TEST(GridSetUpTest, ACompactBlockIsTheFewestCellsThenTheSquarestThenTheWider) {
    // Width comes first in each block. Three tiles take 3 by 1, since 2 by 2 would waste a cell;
    // four take 2 by 2, as square beats 4 by 1; two take 2 by 1 and not 1 by 2. Five cannot lie in
    // one row of a grid 4 wide, so they take 3 by 2.
    const std::pair<int, Vec2Int> cases[] = {{1, {1, 1}},  {2, {2, 1}},  {3, {3, 1}},  {4, {2, 2}},  {5, {3, 2}},
                                             {6, {3, 2}},  {7, {4, 2}},  {8, {4, 2}},  {9, {3, 3}},  {10, {4, 3}},
                                             {12, {4, 3}}, {13, {4, 4}}, {16, {4, 4}}};
    for (const auto& [tiles, block] : cases) {
        const Vec2Int got = WordManager::BlockFor(tiles);
        EXPECT_EQ(got.x, block.x) << tiles << " tiles";
        EXPECT_EQ(got.y, block.y) << tiles << " tiles";
    }
}

// With compactBlock the level keeps its tiles (decoys too) but lays them in the grid's top rows, each
// row as full as the others give or take one, the fuller ones first, and centred across the grid.
TEST(GridSetUpTest, ACompactBlockTakesTheTopRowsEvenlyAndCentresEachRow) {
    struct Case {
        std::vector<std::string> correct;
        float difficulty;
        std::vector<int> rows;  // tiles per row, top first
    };
    // apple at 0.5: 5 letters and floor(0.5 * 11) = 5 decoys.
    const Case cases[] = {{{"cat"}, 0, {3}},        {{"frog"}, 0, {2, 2}},    {{"apple"}, 0, {3, 2}},
                          {{"banana"}, 0, {3, 3}},  {{"seventy"}, 0, {4, 3}}, {{"apple"}, 0.5f, {4, 3, 3}},
                          {{"cat"}, 1, {4, 4, 4, 4}}};
    for (const Case& c : cases)
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            PuzzleTestWorld p;
            p.world.GetRandom().Seed(seed);
            p.manager->compactBlock = true;
            p.manager->spreadCells = true;
            // Keeps the horizontal jitter from growing with the column. Otherwise column 3 could
            // be off by 0.03, or 0.04 of a column, which is more than the 0.02 allowed below.
            p.manager->evenJitter = true;
            // Small jitter lets each tile's row be found by rounding, and 0.01 / 0.75 is about
            // 0.013 of a column, inside the tolerance.
            p.manager->xOffset = 0.01f;
            p.manager->yOffset = 0.01f;
            p.UseLevels({PuzzleTestWorld::Level(c.correct, {}, c.difficulty)});
            p.RunSetUp();
            const std::string where = c.correct[0] + " at " + std::to_string(c.difficulty) + ", seed " + std::to_string(seed);
            std::vector<std::vector<float>> columns(4);  // each row's tiles, in grid columns
            for (const SceneObject* tile : p.Tiles()) {
                const Vec3 at = tile->Position() - p.manager->Object().Position();
                // Turns the height back into a row number: y = -1.75 gives 1, and the jitter is
                // far too small to tip the rounding.
                const long row = std::lround(-at.y / 1.75f);
                // Must come before the row is used as an index, since a negative row would turn
                // into a huge one in the cast.
                ASSERT_TRUE(row >= 0 && row < static_cast<long>(c.rows.size())) << where << ": a tile in row " << row;
                columns[static_cast<std::size_t>(row)].push_back(at.x / 0.75f);
            }
            for (std::size_t row = 0; row < c.rows.size(); ++row) {
                std::vector<float>& xs = columns[row];
                ASSERT_EQ(static_cast<int>(xs.size()), c.rows[row]) << where << ", row " << row;
                // Sorted from left to right, so the check does not depend on the order in which
                // the tiles were made.
                std::sort(xs.begin(), xs.end());
                // Half of the empty width goes on each side: 3 tiles start at 0.5 and stand at
                // 0.5, 1.5 and 2.5, while 2 tiles stand at 1 and 2.
                const float first = static_cast<float>(4 - c.rows[row]) / 2;
                for (std::size_t i = 0; i < xs.size(); ++i)
                    EXPECT_NEAR(xs[i], first + static_cast<float>(i), 0.02f) << where << ", row " << row;
            }
            EXPECT_EQ(p.manager->BlockSize().y, static_cast<int>(c.rows.size())) << where;
        }
}

TEST(GridSetUpTest, EvenJitterStaysWithinItsBoundInEveryColumn) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        PuzzleTestWorld p;
        p.world.GetRandom().Seed(seed);
        // With this switch the horizontal bound is the same 0.2 in every column, where the default
        // lets column 3 reach 0.6.
        p.manager->evenJitter = true;
        p.UseLevels({PuzzleTestWorld::Level({"cat"}, {}, 1)});
        p.RunSetUp();
        std::vector<SceneObject*> tiles = p.Tiles();
        ASSERT_EQ(tiles.size(), 16u);
        float widest = 0;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const float column = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
            const Vec3 at = tiles[i]->Position() - p.manager->Object().Position();
            const float jx = at.x - 0.75f * column, jy = -1.75f * row - at.y;
            EXPECT_LE(std::abs(jx), 0.2f + 1e-5f) << "seed " << seed << " tile " << i;
            EXPECT_LE(std::abs(jy), 0.2f + 1e-5f) << "seed " << seed << " tile " << i;
            widest = std::max(widest, std::abs(jx));
        }
        // The bounds above would also hold with no jitter at all, so at least one tile must have
        // moved sideways.
        EXPECT_GT(widest, 0.01f) << "the jitter is still there";
    }
}

TEST(GridSetUpTest, LettersFindTheirTemplatesInEitherCase) {
    PuzzleTestWorld p;
    for (char c : {'q', 'Q'}) {
        auto t = p.manager->GetPrefabFromString(c);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Name(), "CartoonFont_Q");
    }
    // Characters that are not letters give an empty reference, which the caller has to test before
    // use.
    EXPECT_FALSE(p.manager->GetPrefabFromString('-'));
    EXPECT_FALSE(p.manager->GetPrefabFromString('7'));
}

TEST(GridSetUpTest, SameSeedSameLayout) {
    // Builds a whole new world on each call, so nothing but the seed can make the two results
    // agree.
    auto layout = [] {
        PuzzleTestWorld p;
        p.world.GetRandom().Seed(42);
        p.UseLevels({PuzzleTestWorld::Level({"apple"}, {}, 0.5f)});
        p.RunSetUp();
        std::vector<std::pair<std::string, Vec3>> out;
        for (SceneObject* t : p.Tiles()) out.emplace_back(t->Name(), t->Position());
        return out;
    };
    // Names and positions are compared without a tolerance: the same draws in the same order must
    // give identical floats. An extra draw before the tiles changes both runs alike and goes
    // unnoticed here.
    EXPECT_EQ(layout(), layout());
}

// Data that cannot be laid out is refused when content loads; set in code it must still not crash.
TEST(GridSetUpTest, LettersBeyondTheGridOrWithoutTemplateAreLeftOutWithALogLine) {
    PuzzleTestWorld p;
    // Nineteen different letters for 16 cells: three are left out, and no free cell remains for
    // decoys in spite of difficulty 1.
    p.UseLevels({PuzzleTestWorld::Level({"abcdefghijklmnopqrs"}, {}, 1)});
    p.RunSetUp();
    EXPECT_EQ(p.Tiles().size(), 16u);
    EXPECT_TRUE(p.world.Log().Contains("the grid is full"));

    PuzzleTestWorld q;
    // The templates stand in alphabetical order, so z is found at index 25.
    q.manager->lettersSorted.erase(q.manager->lettersSorted.begin() + ('z' - 'a'));
    q.UseLevels({PuzzleTestWorld::Level({"zoo"})});
    q.RunSetUp();
    // Only the z is missing; the letters after it are still placed, both of the o tiles included.
    EXPECT_EQ(LetterCounts(q.Tiles()), (std::map<char, int>{{'O', 2}}));
    EXPECT_TRUE(q.world.Log().Contains("no tile template for the letter 'z'"));
}

TEST(GridSetUpTest, WithoutTemplatesOrColoursOrCatalogueNothingBreaks) {
    PuzzleTestWorld p;
    p.manager->lettersSorted.clear();
    p.manager->backgroundColors.clear();
    p.UseLevels({PuzzleTestWorld::Level({"cat"}, {}, 1)});
    p.RunSetUp();
    EXPECT_TRUE(p.Tiles().empty());
    // The list exists even though no tile was made, which shows that the set-up ran to its end and
    // did not stop halfway.
    EXPECT_TRUE(p.manager->LevelLetters());

    // This world is never given any levels, so the set-up finds no catalogue and has to log that.
    PuzzleTestWorld q;
    q.RunSetUp();
    EXPECT_TRUE(q.Tiles().empty());
    EXPECT_TRUE(q.world.Log().Contains("no level catalogue"));
}

}  // namespace
