// WordManager - level progress, the tile grid set-up, and the word and hint questions of the puzzle.
#include "word/WordManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ProblemSink.h"
#include "platform/content/SettingError.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoredInt.h"
#include "platform/ui/Label.h"
#include "platform/view/Camera.h"
#include "word/CatalogueRules.h"
#include "word/LetterCountTable.h"
#include "word/Letter.h"
#include "word/ObjectShown.h"
#include "word/SpawnDataTopLeftBottomRightSorter.h"
#include "word/WordLengthComparer.h"
#include "word/WordText.h"

namespace {
// The scene's own tile templates, for the catalogue rule that every letter has a tile.
class SortedTiles final : public TileSource {
public:
    explicit SortedTiles(const WordManager& manager) : manager_(manager) {}
    // An empty result means that the letter has a tile; otherwise the text names the template to
    // add.
    std::optional<std::string> TileProblem(char upper) const override {
        if (manager_.GetPrefabFromString(upper)) return std::nullopt;
        return "lettersSorted has no tile template for the letter " + std::string(1, upper) + " (add " +
               std::string(WordManager::OBJ_PREFIX) + upper + ")";
    }

private:
    // Borrowed, so the manager must outlive this object; CheckLevelsCanBeLaidOut keeps it as a
    // local of its own call.
    const WordManager& manager_;
};

// A catalogue problem found while the scene loads is a problem of the setting that chose the tiles.
class RefuseAsLettersSorted final : public ProblemSink {
public:
    // Throwing leaves CheckLevelsCanBeLaidOut before it reaches NoteFits, so a catalogue with a
    // reported problem is not remembered as fitting.
    [[noreturn]] void Report(ContentProblem p) override { throw SettingError("lettersSorted", p.Text()); }
};
}  // namespace

// --- Settings and lifecycle ------------------------------------------------------------------------

void WordManager::Fields(FieldVisitor& v) {
    // The names "lettersSorted" and "levels" are repeated in the SettingErrors thrown in this
    // file; a rename here has to reach those too.
    v.Field("lettersSorted", lettersSorted, {.tooltip = "One tile template per letter, named CartoonFont_ and the capital letter"});
    v.Field("characters", characters, {.tooltip = "Characters of the scene; one of them is shown per level"});
    v.Field("levels", levels, {.tooltip = "The level catalogue, for example puzzle/levels"});
    v.Field("levelHint", levelHint, {.tooltip = "Label that shows the level's hint"});
    v.Field("backgroundColors", backgroundColors, {.tooltip = "One of them becomes the camera's background per level"});
    v.Field("winPanel", winPanel, {.tooltip = "Shown when a correct word is made"});
    v.Field("losePanel", losePanel, {.tooltip = "Shown when a listed incorrect word is made"});
    v.Field("xSpacing", xSpacing, {.tooltip = "Distance between grid columns", .header = "Grid Settings",
                                   .hasRange = true, .rangeMin = 0.1f, .rangeMax = 2});
    v.Field("ySpacing", ySpacing, {.tooltip = "Distance between grid rows", .hasRange = true, .rangeMin = 0.1f, .rangeMax = 5});
    v.Field("xOffset", xOffset, {.tooltip = "Bound of a tile's random horizontal jitter", .hasRange = true,
                                 .rangeMin = 0.01f, .rangeMax = 1});
    v.Field("yOffset", yOffset, {.tooltip = "Bound of a tile's random vertical jitter", .hasRange = true,
                                 .rangeMin = 0.01f, .rangeMax = 1});
    v.Field("topLeftPoint", topLeftPoint, {.tooltip = "Marks the position of the top-left grid cell"});
    v.Field("spreadCells", spreadCells, {.tooltip = "Fill rows and columns evenly instead of taking any free cell"});
    v.Field("evenJitter", evenJitter, {.tooltip = "Add each tile's horizontal jitter once instead of once per column"});
    v.Field("compactBlock", compactBlock,
            {.tooltip = "Lay a level's tiles in a tight block of even, centred rows at the grid's top"});
    v.Field("noReplayPastTheEnd", noReplayPastTheEnd,
            {.tooltip = "Past the catalogue's end, the random pick is never the level just played"});
}

void WordManager::OnSettingsLoaded(const ComponentRegistry&) {
    if (!levels) throw SettingError("levels", "name the level catalogue (for example \"puzzle/levels\")");
    CheckLevelsCanBeLaidOut();
}

void WordManager::OnCreate() { Instance = RefTo<WordManager>(); }

// Set-up runs as a sequence because it waits between tiles; until it has finished, levelLetters is
// not filled for this level.
void WordManager::OnStart() { StartSequence(SetUpLevel()); }

// --- Progress --------------------------------------------------------------------------------------

void WordManager::CorrectGuess() {
    // The panel is shown before the event is raised, so listeners already find it on the screen.
    SetShown(winPanel, true);
    TracePanel("win");
    OnWinShown.Raise(GetWorld());
}

void WordManager::IncorrectGuess() {
    SetShown(losePanel, true);
    TracePanel("lose");
    OnLoseShown.Raise(GetWorld());
}

void WordManager::TracePanel(const char* panel) {
    if (Trace& trace = GetWorld().GetTrace(); trace.Enabled()) trace.Emit("puzzle_panel", {{"panel", panel}});
}

void WordManager::NextLevel() {
    KeyValueStore& store = GetWorld().Store();
    const int count = levels ? levels->Count() : 0;
    // The level number stops at the largest int instead of overflowing.
    if (actualLevel < std::numeric_limits<int>::max()) ++actualLevel;
    // While the catalogue lasts, both numbers advance together. With 10 levels, going from level 9
    // to 10 gives 9 < 10 and the index moves from 8 to 9; going on to 11 gives 10 < 10, which is
    // false, and a random level is played from then on.
    if (actualLevel - 1 < count) ++playedLevel;
    else if (noReplayPastTheEnd && count > 1 && playedLevel >= 0 && playedLevel < count) {
        // One pick among the other levels: skipping over the one just played keeps the others equally likely.
        const int pick = GetWorld().GetRandom().Range(0, count - 1);
        // The upper bound of Range is exclusive. With 5 levels and index 2 just played, the pick
        // is 0 to 3; 0 and 1 stay as they are, while 2 and 3 become 3 and 4.
        playedLevel = pick >= playedLevel ? pick + 1 : pick;
    } else playedLevel = GetWorld().GetRandom().Range(0, count);
    // One batch: a save holding the new LEVEL with the old PLAYED_LEVEL would replay a level already won.
    store.Apply(StoreBatch().SetInt(LEVEL_KEY, actualLevel).SetInt(PLAYED_LEVEL_KEY, playedLevel));
    // The store must be written before this call, because a manager starting in the loaded scene
    // takes its level from there in ReadProgress.
    RestartLevel();
}

void WordManager::RestartLevel() {
    GetWorld().Service<Haptics>().Play(HapticKind::LightImpact);
    GetWorld().Scenes().LoadScene(PUZZLE_SCENE);
}

void WordManager::ReadProgress() {
    World& world = GetWorld();
    const KeyValueStore& store = world.Store();
    constexpr int kMost = std::numeric_limits<int>::max();
    // The played index is held to the catalogue below, which also knows where to fall back.
    playedLevel = ReadStoredInt(store, {PLAYED_LEVEL_KEY, 0, std::numeric_limits<int>::min(), kMost, "WORD"}, world.Log());
    // This number counts from 1, while the played index counts from 0; the fallback below
    // therefore subtracts one.
    actualLevel = ReadStoredInt(store, {LEVEL_KEY, 1, 1, kMost, "WORD"}, world.Log());
    const int count = levels ? levels->Count() : 0;
    if (count > 0 && (playedLevel < 0 || playedLevel >= count)) {
        // A shortened catalogue or a damaged store: play the player's own place in catalogue order if it
        // exists, else the first level. The stored value stays as it is, so a restart picks the same.
        const int fallback = (actualLevel >= 1 && actualLevel <= count) ? actualLevel - 1 : 0;
        world.Log().Write("WORD: the stored PLAYED_LEVEL " + std::to_string(playedLevel) + " is outside the " +
                          std::to_string(count) + " levels of " + levels->File() + "; playing " +
                          CatalogueReport::LevelLabel(static_cast<std::size_t>(fallback)) + " instead");
        playedLevel = fallback;
    }
}

// The pointer leads into the catalogue and is not owned by the caller. Null stands for no
// catalogue or an index outside it, and the word and hint methods treat that as a level without
// words.
const LevelWords* WordManager::level() const {
    if (!levels || playedLevel < 0 || playedLevel >= levels->Count()) return nullptr;
    return &levels->Levels()[static_cast<std::size_t>(playedLevel)];
}

// --- Grid set-up -----------------------------------------------------------------------------------

FrameSequence WordManager::SetUpLevel() {
    // Progress has to be read first, since level() depends on playedLevel. The scene is dressed
    // before the wait, so the result panels are hidden before the first tile appears.
    ReadProgress();
    const LevelWords* lvl = level();
    if (!lvl) GetWorld().Log().Write("WORD: no level catalogue is set; the puzzle has no level to lay out");
    DressScene(lvl);
    co_await WaitSeconds{SET_UP_WAIT};

    std::vector<SpawnData> spawnDataArr;
    if (lvl) spawnDataArr = PlaceTiles(*lvl);
    // PlaceTiles returns the level's own tiles letter by letter and then the decoys, in scattered
    // cells. Sorting by cell makes them appear in reading order and keeps the spawn order from
    // giving away which tiles are decoys.
    std::sort(spawnDataArr.begin(), spawnDataArr.end(), SpawnDataTopLeftBottomRightSorter{});

    for (std::size_t i = 0; i < spawnDataArr.size(); ++i) {
        const SpawnData& data = spawnDataArr[i];
        // Each tile becomes a child of this object, which is how the search after the loop finds
        // its Letter.
        GetWorld().Spawn(*data.prefab, data.position, data.prefab->Root().rotation, &Object());
        co_await WaitSeconds{DELAY_BETWEEN_ITEMS};
    }

    std::vector<Ref<Letter>> found;
    for (Letter* letter : Object().GetComponentsInChildren<Letter>()) found.push_back(letter->RefTo<Letter>());
    // The list is handed over in one step once the last tile is made. Before that, TilesSpelling
    // and GetAvailableLetter can find it unset and then return nothing.
    levelLetters = std::move(found);
    if (GetWorld().GetTrace().Enabled())
        GetWorld().GetTrace().Emit("puzzle_tiles_ready", {{"tiles", levelLetters->size()}});
}

void WordManager::DressScene(const LevelWords* lvl) {
    World& world = GetWorld();
    Random& random = world.GetRandom();
    if (world.GetTrace().Enabled())
        world.GetTrace().Emit("puzzle_level", {{"played", playedLevel}, {"actual", actualLevel}});

    Camera* cam = Camera::Main(world);
    mainCam = cam ? cam->RefTo<Camera>() : Ref<Camera>();
    // The colour is drawn even when there is no main camera, so the random picks that follow do
    // not depend on a camera being present.
    const int colour = random.Range(0, static_cast<int>(backgroundColors.size()));
    if (cam && !backgroundColors.empty()) cam->backgroundColor = backgroundColors[static_cast<std::size_t>(colour)];

    SetShown(winPanel, false);
    SetShown(losePanel, false);

    const int shown = random.Range(0, static_cast<int>(characters.size()));
    // Each character is set, not just the chosen one, so that one left visible in the scene is
    // hidden.
    for (std::size_t i = 0; i < characters.size(); ++i) SetShown(characters[i], static_cast<int>(i) == shown);

    if (Label* label = levelHint.Get()) label->SetText(lvl ? lvl->levelHint : std::string());
}

// Works in three steps: list the cells that may be used, place the level's own letters, then fill
// up with decoys. Own letters go first so that decoys cannot take the cells they need. The result
// is in order of placing; SetUpLevel sorts it.
std::vector<SpawnData> WordManager::PlaceTiles(const LevelWords& lvl) {
    const LetterCountTable letters = LetterCountTable::ForLevel(lvl);

    std::vector<Vec2Int> freeCells;
    block = {GRID_COLUMNS, GRID_ROWS};
    // PlaceTile adds the row's start in every layout, so it has to be zero unless the compact
    // block sets it.
    rowStart.fill(0);
    if (compactBlock) {
        // The block is counted before any tile is placed: the level's own tiles that have a template,
        // and the decoys, a share of the cells those leave free on the whole grid.
        int own = 0;
        for (const auto& [letter, count] : letters.Entries())
            if (GetPrefabFromString(letter)) own += count;
        // A level with more letters than the grid has cells is cut to the grid here; PlaceTile
        // logs and drops the surplus tiles.
        own = std::min(own, PuzzleGrid::kCells);
        // The same sum is done again after the own tiles are placed. Both must start from the same
        // number of own tiles, or the block would have too few or too many cells for the tiles
        // that follow.
        const int decoys = lettersSorted.empty() ? 0 : DecoyCount(lvl, PuzzleGrid::kCells - own);
        const int count = own + decoys;
        block = BlockFor(count);
        // Every cell of the block's even rows is taken, so the order they are taken in does not matter.
        for (int row = 0; row < block.y; ++row) {
            // The remainder goes to the top rows, one tile each: 11 tiles in 3 rows give 4, 4 and
            // 3. No row becomes wider than the block, because the block has at least as many cells
            // as there are tiles.
            const int inRow = count / block.y + (row < count % block.y ? 1 : 0);
            // Half of the unused columns is left on each side. In a grid five columns wide, a row
            // of 4 would start at 0.5 and a row of 3 at 1, so columns can be fractional.
            rowStart[static_cast<std::size_t>(row)] = static_cast<float>(GRID_COLUMNS - inRow) / 2;
            for (int column = 0; column < inRow; ++column) freeCells.push_back({column, row});
        }
    } else if (spreadCells) {
        freeCells = SpreadCellOrder();
    } else {
        // The order of this list has no effect, because PlaceTile draws a random entry from it.
        for (int column = 0; column < GRID_COLUMNS; ++column)
            for (int row = 0; row < GRID_ROWS; ++row) freeCells.push_back({column, row});
    }

    const SceneObject* marker = topLeftPoint.Get();
    // Without a marker the grid hangs from this object's own position.
    const Vec3 topLeft = marker ? marker->Position() : Object().Position();
    std::vector<SpawnData> tiles;

    for (const auto& [letter, count] : letters.Entries()) {
        std::shared_ptr<const Template> prefab = GetPrefabFromString(letter);
        if (!prefab) {
            GetWorld().Log().Write(std::string("WORD: no tile template for the letter '") + letter +
                                   "' in lettersSorted; its tiles are left out");
            // The rest of the level is still laid out; the compact count above skips the same
            // letters, so the block keeps its fit.
            continue;
        }
        for (int n = 0; n < count; ++n) PlaceTile(prefab, freeCells, topLeft, tiles);
    }

    // No more tiles than the grid's cells are ever placed.
    const int decoys = DecoyCount(lvl, PuzzleGrid::kCells - static_cast<int>(tiles.size()));
    // Without templates there is nothing to draw from, and the pick below would index an empty
    // list.
    if (lettersSorted.empty()) return tiles;
    for (int n = 0; n < decoys; ++n) {
        // Decoys are drawn independently of each other and of the level, so a letter can repeat
        // and can also be one that the level's words use.
        const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(lettersSorted.size()));
        PlaceTile(lettersSorted[static_cast<std::size_t>(pick)].Shared(), freeCells, topLeft, tiles);
    }
    return tiles;
}

// Takes one cell out of freeCells, marks it in the grid and appends the finished tile to tiles. A
// null template returns before a cell is taken, so it leaves no gap.
void WordManager::PlaceTile(std::shared_ptr<const Template> prefab, std::vector<Vec2Int>& freeCells, Vec3 topLeft,
                            std::vector<SpawnData>& tiles) {
    if (!prefab) return;
    if (freeCells.empty()) {
        GetWorld().Log().Write("WORD: the grid is full; the tile " + prefab->Name() + " is left out");
        return;
    }
    Random& random = GetWorld().GetRandom();
    // The spread order is already shuffled; its front cell keeps the rows and columns even.
    const int index = spreadCells && !compactBlock ? 0 : random.Range(0, static_cast<int>(freeCells.size()));
    const Vec2Int cell = freeCells[static_cast<std::size_t>(index)];
    freeCells.erase(freeCells.begin() + index);
    // The column comes first, as in GridCell. In a compact block it counts from the start of its
    // row, without the centring shift.
    grid[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)] = 1;

    const float jx = random.Range(-xOffset, xOffset);
    const float jy = random.Range(-yOffset, yOffset);
    // From here on the column includes the centring shift. With xSpacing 1, a jitter of 0.1 and
    // column 3, the offset is 3.1 with evenJitter and 3.3 without it.
    const float column = rowStart[static_cast<std::size_t>(cell.y)] + static_cast<float>(cell.x);
    const float row = static_cast<float>(cell.y);
    // Without evenJitter the horizontal jitter grows with the column (none in column 0); the vertical
    // one is added once.
    const float x = evenJitter ? xSpacing * column + jx : (xSpacing + jx) * column;
    // Rows count downwards while y grows upwards, so the row's distance is subtracted from the
    // top-left point.
    const Vec3 position{topLeft.x + x, topLeft.y - (ySpacing * row + jy), topLeft.z};
    // The sorter gets the cell and not the jittered position, so jitter cannot change the order in
    // which tiles appear.
    tiles.push_back({std::move(prefab), position, {column, row}});
}

// The share is rounded down: difficulty 0.3 with 14 free cells gives 4.2, so 4 decoys. The clamp
// keeps the result from exceeding the free cells, which callers must pass as zero or more.
int WordManager::DecoyCount(const LevelWords& lvl, int freeCells) {
    const float difficulty = std::clamp(lvl.difficulty, 0.0f, 1.0f);
    return static_cast<int>(std::floor(difficulty * static_cast<float>(freeCells)));
}

// Finds the smallest block that holds the tiles. The whole grid is the starting value and remains
// the answer when there are more tiles than cells; zero tiles give a block of one cell.
Vec2Int WordManager::BlockFor(int tiles) {
    Vec2Int best{GRID_COLUMNS, GRID_ROWS};
    const auto better = [](Vec2Int a, Vec2Int b) {
        // Area counts first, then closeness to a square, then width. For 12 tiles, 4 by 3 and 3 by
        // 4 tie on the first two, and the wider 4 by 3 wins; for 7 tiles, 4 by 2 beats 3 by 3
        // because 8 cells are fewer than 9.
        if (a.x * a.y != b.x * b.y) return a.x * a.y < b.x * b.y;
        if (std::abs(a.x - a.y) != std::abs(b.x - b.y)) return std::abs(a.x - a.y) < std::abs(b.x - b.y);
        return a.x > b.x;
    };
    for (int columns = 1; columns <= GRID_COLUMNS; ++columns)
        for (int rows = 1; rows <= GRID_ROWS; ++rows)
            if (columns * rows >= tiles && better({columns, rows}, best)) best = {columns, rows};
    return best;
}

// Lists each cell once, one diagonal after another. A diagonal has one cell in each row and each
// column, so wherever the placing stops, two rows differ by at most one tile, and so do two
// columns.
std::vector<Vec2Int> WordManager::SpreadCellOrder() {
    static_assert(GRID_COLUMNS == GRID_ROWS, "the diagonals hold one cell per row and column of a square grid");
    constexpr int n = GRID_COLUMNS;
    Random& random = GetWorld().GetRandom();
    auto shuffled = [&random](int count) {
        std::vector<int> order(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
        // A Fisher-Yates shuffle: position i swaps with one of 0 to i. The bound i + 1 is
        // exclusive and lets an entry stay in place, which an even shuffle needs.
        for (int i = count - 1; i > 0; --i)
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(random.Range(0, i + 1))]);
        return order;
    };
    // Shuffled columns and rows break up the visible slant of the diagonals without changing how
    // many tiles each line gets.
    const std::vector<int> columns = shuffled(n), rows = shuffled(n), diagonals = shuffled(n);
    std::vector<Vec2Int> cells;
    cells.reserve(static_cast<std::size_t>(n * n));
    // For n = 3 and d = 1, i runs through 0, 1, 2 in some order and pairs with 1, 2, 0. Another d
    // gives other pairs, so no cell comes twice.
    for (int d : diagonals)
        for (int i : shuffled(n))
            cells.push_back({columns[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>((i + d) % n)]});
    return cells;
}

// A position outside the grid reads as 0, the same as a cell that was not marked.
int WordManager::GridCell(int column, int row) const {
    if (column < 0 || column >= GRID_COLUMNS || row < 0 || row >= GRID_ROWS) return 0;
    return grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

// Case does not matter for the letter asked for. When two templates carry the same letter, the
// first in the list is used; null means that there is none.
std::shared_ptr<const Template> WordManager::GetPrefabFromString(char letterChar) const {
    const char wanted = ToUpperAscii(letterChar);
    for (const AssetRef<Template>& t : lettersSorted)
        if (t && GetLetter(t->Name()) == wanted) return t.Shared();
    return nullptr;
}

void WordManager::CheckLevelsCanBeLaidOut() const {
    for (std::size_t i = 0; i < lettersSorted.size(); ++i) {
        const std::string& name = lettersSorted[i].Name();
        const char letter = GetLetter(name);
        // The length is checked as well because GetLetter reads just the character after the
        // prefix and would accept a longer name. Small letters are refused since lookups compare
        // with capitals.
        if (!lettersSorted[i] || name.size() != OBJ_PREFIX.size() + 1 || letter < 'A' || letter > 'Z')
            throw SettingError("lettersSorted[" + std::to_string(i) + "]", "the template \"" + name +
                                                                                   "\" is not named " + std::string(OBJ_PREFIX) + " followed by one capital letter");
    }
    if (!levels) return;
    // The rules read the tiles only as the letters they offer; a catalogue found to fit these letters
    // once (it is one shared asset) fits them at every later load.
    std::uint32_t letters = 0;
    // One bit per letter, with A as bit 0: tiles for A and C give binary 101, which is 5. Order
    // and duplicates do not change the value, so it can serve as the key for KnownToFit.
    for (const AssetRef<Template>& t : lettersSorted)
        if (const char c = t ? GetLetter(t->Name()) : NULL_CHAR; c >= 'A' && c <= 'Z') letters |= 1u << (c - 'A');
    if (levels->KnownToFit(letters)) return;
    const SortedTiles tiles(*this);
    RefuseAsLettersSorted refuse;
    CatalogueReport report(refuse, levels->File());
    CheckCatalogueRules({.levels = levels->Levels(), .tiles = &tiles}, report);
    levels->NoteFits(letters);
}

char WordManager::GetLetter(const SceneObject& obj) { return GetLetter(obj.Name()); }

// Whatever follows the letter is ignored, so an object whose name has gained a suffix still gives
// its letter. The first test makes sure that there is a character after the prefix.
char WordManager::GetLetter(std::string_view name) {
    if (name.size() <= OBJ_PREFIX.size()) return NULL_CHAR;
    if (name.substr(0, OBJ_PREFIX.size()) != OBJ_PREFIX) return NULL_CHAR;
    return name[OBJ_PREFIX.size()];
}

// --- Words -----------------------------------------------------------------------------------------

std::string WordManager::GetWord(std::span<const ObjectRef> letterObjects) const {
    std::string word;
    for (const ObjectRef& ref : letterObjects) {
        const SceneObject* obj = ref.Get();
        const char c = obj ? GetLetter(*obj) : NULL_CHAR;
        // One missing object or one without a letter empties the whole word. Skipping it would
        // turn C, a gone A and T into "CT", a word nobody spelled.
        if (c == NULL_CHAR) return {};
        word += c;
    }
    return word;
}

std::string WordManager::GetWord(std::span<const Ref<Letter>> letters) const {
    return GetWord(LettersToSceneObjects(letters));
}

std::vector<ObjectRef> WordManager::LettersToSceneObjects(std::span<const Ref<Letter>> letters) const {
    std::vector<ObjectRef> objects;
    objects.reserve(letters.size());
    for (const Ref<Letter>& letter : letters) {
        const Letter* l = letter.Get();
        // A gone letter keeps its place as an empty handle, so that GetWord notices it and rejects
        // the word.
        objects.push_back(l ? l->Object().Handle() : ObjectRef());
    }
    return objects;
}

// The result tells whether the word is listed at all, so it is true for incorrect words too;
// guessStatus tells them apart: 1 correct, 0 listed as incorrect, -1 unknown. A word in both lists
// counts as correct.
bool WordManager::IsWord(std::span<const Ref<Letter>> letters, int& guessStatus) const {
    const std::string word = ToUpperAscii(GetWord(LettersToSceneObjects(letters)));
    if (IsCorrectWord(word)) {
        guessStatus = 1;
        return true;
    }
    const bool listed = IsIncorrectWord(word);
    guessStatus = listed ? 0 : -1;
    return listed;
}

bool WordManager::IsCorrectWord(const std::string& word) const {
    const LevelWords* lvl = level();
    return lvl && IsInArray(word, lvl->correctWords);
}

bool WordManager::IsIncorrectWord(const std::string& word) const {
    const LevelWords* lvl = level();
    return lvl && IsInArray(word, lvl->incorrectWords);
}

bool WordManager::IsInArray(const std::string& word, const std::vector<Word>& arr) {
    // Just the list's side is raised to capitals here. Callers have to pass capitals, as IsWord
    // does; "cat" would not match.
    for (const Word& w : arr)
        if (word == ToUpperAscii(w.text())) return true;
    return false;
}

// Takes the word in either case and looks through the correct words first. The pointer leads into
// the catalogue, so the caller must not keep it beyond the catalogue's life.
const Word* WordManager::GetWordObject(const std::string& word) const {
    const LevelWords* lvl = level();
    if (!lvl) return nullptr;
    const std::string wanted = ToUpperAscii(word);
    for (const auto* list : {&lvl->correctWords, &lvl->incorrectWords})
        for (const Word& w : *list)
            if (ToUpperAscii(w.text()) == wanted) return &w;
    return nullptr;
}

std::string WordManager::ShortestCorrectWord() const {
    const LevelWords* lvl = level();
    if (!lvl || lvl->correctWords.empty()) return {};
    // Sorted as a copy, since the catalogue is shared and its order matters: the stable sort
    // returns the first listed among equally short words.
    std::vector<Word> words = lvl->correctWords;
    std::stable_sort(words.begin(), words.end(), WordLengthComparer{});
    return ToUpperAscii(words.front().text());
}

// Picks one tile per letter and gives all or nothing: "EGG" needs two separate G tiles, and with
// just one the result is empty. Taking the first match is enough, as tiles of one letter are
// interchangeable. Connected tiles count too, unlike in GetAvailableLetter.
std::vector<Ref<Letter>> WordManager::TilesSpelling(const std::string& word) const {
    if (!levelLetters || word.empty()) return {};
    std::vector<Ref<Letter>> chosen;
    for (char c : ToUpperAscii(word)) {
        const auto it = std::find_if(levelLetters->begin(), levelLetters->end(), [&](const Ref<Letter>& t) {
            return t.IsAlive() && GetLetter(t->Object()) == c && std::find(chosen.begin(), chosen.end(), t) == chosen.end();
        });
        if (it == levelLetters->end()) return {};
        chosen.push_back(*it);
    }
    return chosen;
}

void WordManager::HighlightHints(const std::string& word) {
    const LevelWords* lvl = level();
    const std::string prefix = ToUpperAscii(word);
    std::vector<Word> candidates;
    if (lvl)
        for (const Word& w : lvl->correctWords) {
            const std::string text = ToUpperAscii(w.text());
            // An empty prefix fits every correct word, so before the first letter is chosen the
            // hint leads to the shortest word.
            if (text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0) candidates.push_back(w);
        }

    if (!candidates.empty()) {
        // Among equally short words the first listed one is hinted.
        std::stable_sort(candidates.begin(), candidates.end(), WordLengthComparer{});
        const std::string best = candidates.front().text();
        // When the shortest candidate is already spelled out there is no next letter, and the hint
        // is cleared even if a longer word starts the same way: CAR gives none although CART is
        // listed.
        if (best.size() > prefix.size()) {
            // After "CA" with "cat" as the best word, index 2 gives 't'; GetAvailableLetter raises
            // it to a capital itself.
            Ref<Letter> tile = GetAvailableLetter(best[prefix.size()]);
            // The old hint stops before the new one starts. If both fall on the same tile, the
            // other order would end the new hint at once.
            ClearHints();
            if (Letter* t = tile.Get()) {
                t->HintNext();
                lastHintLetter = tile;
            }
            return;
        }
    }
    ClearHints();
}

void WordManager::ClearHints() {
    // The hinted tile may have been destroyed meanwhile; then there is nothing to stop, and just
    // the handle is reset.
    if (Letter* last = lastHintLetter.Get()) last->StopHint();
    lastHintLetter.Reset();
}

Ref<Letter> WordManager::GetAvailableLetter(char letterChar) const {
    if (!levelLetters) return {};
    const char wanted = ToUpperAscii(letterChar);
    for (const Ref<Letter>& ref : *levelLetters) {
        Letter* tile = ref.Get();
        // Tiles already connected are passed over, so a word with a double letter is hinted at a
        // second tile.
        if (tile && !tile->IsConnected() && GetLetter(tile->Object()) == wanted) return ref;
    }
    return {};
}

bool WordManager::Completed() const {
    const int total = wordsTotal();
    // Integer division: with 3 words, 2 found give 0 and 3 found give 1. The first test prevents a
    // division by zero and keeps a missing level from counting as completed.
    return total > 0 && wordsFound / total == 1;
}

int WordManager::wordsTotal() const {
    const LevelWords* lvl = level();
    // Incorrect words do not count towards the total.
    return lvl ? static_cast<int>(lvl->correctWords.size()) : 0;
}
