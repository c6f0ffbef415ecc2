// PuzzleBot - plays the word puzzle the way a player does: it reads the level's tiles in the world,
// drags one scripted finger through the tiles of a word, waits for the win or lose panel and presses
// the panel's button. Every touch goes through TouchInput (tiles) or the interface layer (buttons).
//
// It gives up on any wait after kMaxWaitFrames, so a broken level ends as a failure, never as a hang.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/ScriptedPlayer.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/math/Vec.h"

class DragClearance;
class Letter;
class World;
class WordManager;
struct LevelWords;

class PuzzleBot : public ScriptedPlayer {
public:
    // The longest wait for anything (a scene, the tiles, a panel), in frames.
    static constexpr int kMaxWaitFrames = 60 * 60;
    // With hurrying on, the tap comes this many frames after the finger-up.
    static constexpr int kHurryAfterFrames = 30;
    // Finger movement per frame while dragging from tile to tile, in screen pixels.
    static constexpr float kDragPixelsPerFrame = 45;
    // How close (world units) a finger may pass by a tile that is not meant to be linked: a hint pulse
    // swells a tile, so the path keeps a margin.
    static constexpr float kTileMargin = 0.15f;

    // What a finished level looked like.
    struct LevelReport {
        int number = 0;          // "LEVEL" when the level started (counting from 1)
        int index = 0;           // its index in the catalogue
        int catalogueSize = 0;   // levels in the catalogue (0 when no level came)
        std::string hint;
        std::string lostWith;    // the listed wrong word made first (with --lose), or empty
        std::string word;        // the correct word that won the level
        bool passed = false;
        std::string problem;     // why it did not pass
        std::int64_t frames = 0; // frames from the level's tiles to the next level's request
        double panelSeconds = -1;   // the longest real time from a finger-up to its panel
        double hurrySeconds = -1;   // the longest real time from a hurrying tap to the panel (-1: none)
    };

    // `step` advances the world by one frame.
    PuzzleBot(World& world, std::function<void()> step, std::uint64_t seed);

    // Whether the bot taps once while each word is resolved (a player hurrying it on).
    void SetHurry(bool hurry) { hurry_ = hurry; }

    // Waits until a puzzle scene newer than the one played last has laid out all its tiles. False (and
    // Problem() says why) when none comes within kMaxWaitFrames.
    bool WaitForLevel();
    // The level laid out now, or nullptr before WaitForLevel succeeded.
    const LevelWords* CurrentLevel() const;
    WordManager* Manager() const;

    // Links the tiles that spell `word` with one finger and keeps it down on the last tile. False with
    // Problem() set when the chain does not spell the word.
    bool LinkWord(const std::string& word);
    // Links the tiles that spell `word` with one finger and lifts it; then waits until the level's win
    // panel (expected status 1) or lose panel (0) shows. False with Problem() set otherwise.
    bool MakeWord(const std::string& word, int expectedStatus);
    // Taps the button of the shown panel that calls `operation` ("NextLevel", "RestartLevel").
    bool PressPanelButton(const std::string& operation);

    // Plays the level that is loading: with `loseFirst`, a listed wrong word first, then the restart
    // button; then a correct word and the next-level button.
    LevelReport PlayLevel(bool loseFirst);

private:
    // Tiles of the level that spell `word`, one per letter, each tile used once.
    std::optional<std::vector<Ref<Letter>>> TilesFor(const std::string& word);
    // The finger's next screen points from `from` to `to`, keeping clear of tiles outside `allowed`:
    // straight, or around the tiles in the way over a lattice of screen points; a single jump when
    // neither keeps clear.
    std::vector<Vec2> PathBetween(Vec3 from, Vec3 to, const std::vector<Ref<Letter>>& allowed);
    // Whether every point of the straight drag from `a` to `b` keeps clear.
    static bool SegmentClear(Vec2 a, Vec2 b, const DragClearance& clearance);
    // The shortest clear drag from `a` to `b` over a lattice of screen points, as frame points ending
    // on `b`; empty when none keeps clear.
    std::vector<Vec2> LatticePath(Vec2 a, Vec2 b, const DragClearance& clearance);
    // The frame points of a straight drag from `a` (excluded) to `b`.
    static void AppendDrag(Vec2 a, Vec2 b, std::vector<Vec2>& path);
    std::string ChainText() const;

    // Picks the correct word to play: the engine's generator, so a seed picks the same words with
    // every standard library.
    Random random_;
    Ref<WordManager> played_;  // the controller of the level being played
    bool hurry_ = false;
    // Of the last word made: real seconds from its finger-up, and from the hurrying tap, to the panel.
    double panelSeconds_ = -1;
    double hurrySeconds_ = -1;
};
