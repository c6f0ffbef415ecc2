// LevelDifficulty - how hard a level is, measured from what makes it hard for a child: the letters to
// link, the tiles on the board, the decoy tiles, the tiles that serve more than one word, and how far a
// finger travels across the grid to spell the answer. The catalogue is ordered by this measure; the
// rules refuse a level that stands too far out of that order, and `wordrun validate` prints the curve.
#pragma once

#include <string>

#include "word/LevelWords.h"

struct LevelDifficulty {
    int letters = 0;  // the shortest correct word: a level is won by one correct word
    int tiles = 0;    // tiles the level's words need (a letter counts as often as one word uses it most)
    int decoys = 0;   // random tiles that the level's "difficulty" adds on the free cells
    int shared = 0;   // letters of all words minus tiles: tiles that more than one word uses
    float path = 0;   // expected finger travel over the answer's tiles, in grid cells
    float score = 0;  // the weighted sum that orders the catalogue

    // NOTE: tiles are laid on random cells each time a level is played, so the path is the expected
    // travel: one mean distance between two cells of the grid per link.
    static LevelDifficulty Of(const LevelWords& level);

    // "3 letters, 6 tiles, 0 decoys, 0 shared, path 4.1 -> 7.3": one line of the curve.
    std::string Describe() const;
};

// A level may dip this far below the hardest level before it (a rest for the player) ...
inline constexpr float kDifficultyDipTolerance = 3.0f;
// ... and rise at most this far above the level just before it.
inline constexpr float kDifficultyStepTolerance = 4.0f;
