// WordManager - the puzzle's controller: holds the level catalogue and the player's progress, lays the
// level's letter tiles on a 4 by 4 grid when the scene starts, and answers the word questions of the
// touch linking and the resolution sequence (what a chain spells, whether the level knows it, which tile
// to hint next).
//
// Tiles are copies of templates named OBJ_PREFIX followed by one capital letter ("CartoonFont_A", the
// file content/templates/CartoonFont_A.json); a copy's name begins with its template's name, so a tile's
// letter is read from its object's name. Progress is two integers in the key-value store: "LEVEL" (the
// level number the player has reached, from 1) and "PLAYED_LEVEL" (the catalogue index being played),
// both in the build's own namespace of the save, where the run cannot reach them. One WordManager lives
// in the puzzle scene (build index 1) and publishes itself in Instance when it is created.
//
// Traced events (--trace): "puzzle_level" {played, actual} when the set-up begins, and
// "puzzle_tiles_ready" {tiles} once every tile exists and the hint lookup can find them, and
// "puzzle_panel" {panel: "win" or "lose"} when a panel is shown.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/AssetRef.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldEvent.h"
#include "platform/core/WorldInstance.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"
#include "word/LevelCatalogue.h"
#include "word/PuzzleGrid.h"
#include "word/SpawnData.h"

class Camera;
class Label;
class Letter;

class WordManager : public Component {
public:
    static constexpr std::string_view OBJ_PREFIX = "CartoonFont_";
    static constexpr std::string_view LEVEL_KEY = "LEVEL";
    static constexpr std::string_view PLAYED_LEVEL_KEY = "PLAYED_LEVEL";
    static constexpr char NULL_CHAR = '-';
    static constexpr int GRID_COLUMNS = PuzzleGrid::kColumns;
    static constexpr int GRID_ROWS = PuzzleGrid::kRows;
    // The scene index of the puzzle: restarting a level loads it afresh.
    static constexpr int PUZZLE_SCENE = 1;
    // The pause after the scene is dressed, and between two tiles being made.
    static constexpr float SET_UP_WAIT = 0.5f;
    static constexpr float DELAY_BETWEEN_ITEMS = 0.125f;

    // The live controller; the next scene's WordManager replaces it, nothing clears it.
    static inline WorldInstance<WordManager> Instance;
    // The win panel / the lose panel has just been shown.
    static inline WorldEvent<> OnWinShown;
    static inline WorldEvent<> OnLoseShown;

    // --- Settings ---------------------------------------------------------------------------------
    std::vector<AssetRef<Template>> lettersSorted;  // one tile template per letter, "CartoonFont_A"...
    std::vector<ObjectRef> characters;              // one of them is shown per level
    AssetRef<LevelCatalogue> levels;                // the level catalogue, in play order
    Ref<Label> levelHint;                           // shows the level's hint text
    std::vector<Rgba> backgroundColors;             // one becomes the camera's background per level
    ObjectRef winPanel;                             // shown after a correct word
    ObjectRef losePanel;                            // shown after a listed incorrect word
    float xSpacing = 0.75f;                         // distance between grid columns
    float ySpacing = 1.75f;                         // distance between grid rows
    float xOffset = 0.2f;                           // bound of a tile's random horizontal jitter
    float yOffset = 0.2f;                           // bound of a tile's random vertical jitter
    ObjectRef topLeftPoint;                         // position of the top-left cell (own position if unset)
    // Cells are taken so that every row and every column holds as many tiles as any other, give or
    // take one (off: any free cell at random, which can crowd a small level into one corner).
    bool spreadCells = false;
    // Each tile's horizontal jitter is added once (off: it is multiplied by the column, so the right
    // columns wander up to three times as far and can touch their neighbours).
    bool evenJitter = false;
    // A level's tiles make a tight block in the grid's top rows instead of spreading over all of it:
    // the rows and columns of BlockFor, each row holding as many tiles as any other give or take one
    // (the fuller ones on top) and centred across the grid. The decoys are counted as without it.
    bool compactBlock = false;
    // Past the catalogue's end, the random pick is never the level just played (off: any level).
    bool noReplayPastTheEnd = false;

    void Fields(FieldVisitor& v) override;
    // Refuses a scene whose catalogue has a level that these tile templates cannot lay out.
    void OnSettingsLoaded(const ComponentRegistry& registry) override;
    void OnCreate() override;
    void OnStart() override;

    // --- Progress ---------------------------------------------------------------------------------
    // Shows the win panel.
    void CorrectGuess();
    // Shows the lose panel.
    void IncorrectGuess();
    // Counts the level as passed, picks the next one (in catalogue order, then at random) and restarts.
    void NextLevel();
    // Light haptic, then the puzzle scene loads afresh and replays the stored level.
    void RestartLevel();

    // --- Grid -------------------------------------------------------------------------------------
    // The tile template for a letter in either case, or none.
    std::shared_ptr<const Template> GetPrefabFromString(char letterChar) const;
    // Throws SettingError (lettersSorted) when a template is not named like a tile, or when a level of
    // the catalogue uses a letter that lettersSorted has no template for (naming file, level and word).
    void CheckLevelsCanBeLaidOut() const;

    // --- Words ------------------------------------------------------------------------------------
    // The letters of the objects in order; empty as soon as one of them is not a tile.
    std::string GetWord(std::span<const ObjectRef> letterObjects) const;
    std::string GetWord(std::span<const Ref<Letter>> letters) const;
    // The tiles' scene objects, in order (unset for a tile that is gone).
    std::vector<ObjectRef> LettersToSceneObjects(std::span<const Ref<Letter>> letters) const;
    // Whether the chain spells a listed word; guessStatus is always written: 1 correct, 0 listed
    // incorrect, -1 neither.
    bool IsWord(std::span<const Ref<Letter>> letters, int& guessStatus) const;
    // `word` in upper case against the level's lists.
    bool IsCorrectWord(const std::string& word) const;
    bool IsIncorrectWord(const std::string& word) const;
    // The level's record of `word` in any case, correct list first; nullptr when it has none.
    const Word* GetWordObject(const std::string& word) const;
    // The level's shortest correct word in upper case (the first listed among equally short ones);
    // empty without a level or a correct word.
    std::string ShortestCorrectWord() const;
    // Tiles of the level that spell `word` (any case), one per letter, no tile twice, each the first
    // collected tile with its letter; empty when the tiles are not laid out yet or a letter is missing.
    std::vector<Ref<Letter>> TilesSpelling(const std::string& word) const;
    // Pulses the free tile that holds the next letter of the shortest correct word beginning with `word`.
    void HighlightHints(const std::string& word);
    // Stops the hint pulse, if any.
    void ClearHints();
    // Whether every correct word is found; false for a level without correct words.
    bool Completed() const;

    // --- Run-time state ---------------------------------------------------------------------------
    int PlayedLevel() const { return playedLevel; }
    int ActualLevel() const { return actualLevel; }
    int WordsFound() const { return wordsFound; }
    const Ref<Letter>& LastHintLetter() const { return lastHintLetter; }
    // The level's tiles once they all exist; no list before.
    const std::optional<std::vector<Ref<Letter>>>& LevelLetters() const { return levelLetters; }
    const Ref<Camera>& MainCam() const { return mainCam; }
    // 1 when a tile was placed in the cell; with compactBlock, cell `column` of the block's row `row`,
    // counted from that row's first tile.
    int GridCell(int column, int row) const;
    // The columns and rows that the level's tiles were placed on: the whole grid, or the block.
    Vec2Int BlockSize() const { return block; }
    // The block that holds `tiles` tiles in the fewest cells of at most the grid's columns and rows;
    // of those, the squarest, then the wider one.
    static Vec2Int BlockFor(int tiles);
    // The level being played, or nullptr without a catalogue.
    const LevelWords* CurrentLevel() const { return level(); }

private:
    // Dresses the scene for the stored level and makes its tiles one by one.
    FrameSequence SetUpLevel();
    void ReadProgress();
    void TracePanel(const char* panel);
    void DressScene(const LevelWords* lvl);
    // Places the level's letters and the decoys on free cells, in the order they are to be made.
    std::vector<SpawnData> PlaceTiles(const LevelWords& lvl);
    // Takes a free cell (a random one, or with spreadCells the next of the spread order) and a jittered
    // position in it for `prefab`; a cell's column counts from its row's first column in the grid.
    void PlaceTile(std::shared_ptr<const Template> prefab, std::vector<Vec2Int>& freeCells, Vec3 topLeft,
                   std::vector<SpawnData>& tiles);
    // The grid's cells in an order whose every prefix fills rows and columns evenly: the grid is cut
    // into diagonals of a shuffled row and column order (each diagonal holds one cell per row and per
    // column), taken one diagonal after another, each in a random order.
    std::vector<Vec2Int> SpreadCellOrder();
    // The decoys of a level: its difficulty's share of `freeCells`.
    static int DecoyCount(const LevelWords& lvl, int freeCells);

    // The letter of a tile or tile template, read from its name; NULL_CHAR for anything else.
    static char GetLetter(const SceneObject& obj);
    static char GetLetter(std::string_view name);
    const LevelWords* level() const;
    static bool IsInArray(const std::string& word, const std::vector<Word>& arr);
    Ref<Letter> GetAvailableLetter(char letterChar) const;
    int wordsTotal() const;

    int playedLevel = 0;
    int actualLevel = 0;
    int wordsFound = 0;
    Ref<Letter> lastHintLetter;
    std::optional<std::vector<Ref<Letter>>> levelLetters;
    Ref<Camera> mainCam;
    std::array<std::array<int, GRID_ROWS>, GRID_COLUMNS> grid{};  // [column][row]
    Vec2Int block{GRID_COLUMNS, GRID_ROWS};
    std::array<float, GRID_ROWS> rowStart{};  // the grid column of each row's first cell
};
