// LevelDifficulty - the measure and its weights.
#include "word/LevelDifficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "word/LetterCountTable.h"
#include "word/PuzzleGrid.h"

namespace {

// Each link costs its travel; each tile on the board is one more to scan; decoys are scanned as well
// but look like nothing the hint names; a shared tile is a trap the answer and a wrong word both use.
constexpr float kPathWeight = 1.0f;
constexpr float kTileWeight = 0.5f;
constexpr float kDecoyWeight = 0.3f;
constexpr float kSharedWeight = 0.4f;

// The mean distance between two different cells of the grid, in cells.
float MeanCellDistance() {
    static const float mean = [] {
        double sum = 0;
        int pairs = 0;
        for (int a = 0; a < PuzzleGrid::kCells; ++a)
            for (int b = 0; b < PuzzleGrid::kCells; ++b) {
                if (a == b) continue;
                const int dx = a % PuzzleGrid::kColumns - b % PuzzleGrid::kColumns;
                const int dy = a / PuzzleGrid::kColumns - b / PuzzleGrid::kColumns;
                sum += std::sqrt(static_cast<double>(dx * dx + dy * dy));
                ++pairs;
            }
        return static_cast<float>(sum / pairs);
    }();
    return mean;
}

}  // namespace

LevelDifficulty LevelDifficulty::Of(const LevelWords& level) {
    LevelDifficulty d;
    const LetterCountTable table = LetterCountTable::ForLevel(level);
    d.tiles = table.TileCount();
    int allLetters = 0;
    for (const auto* list : {&level.correctWords, &level.incorrectWords})
        for (const Word& w : *list) allLetters += static_cast<int>(w.text().size());
    d.shared = std::max(0, allLetters - d.tiles);
    for (const Word& w : level.correctWords) {
        const int n = static_cast<int>(w.text().size());
        if (n > 0 && (d.letters == 0 || n < d.letters)) d.letters = n;
    }
    // The same count as the grid's set-up: the share of the cells left free.
    const int freeCells = std::max(0, PuzzleGrid::kCells - d.tiles);
    d.decoys = static_cast<int>(std::floor(std::clamp(level.difficulty, 0.0f, 1.0f) * static_cast<float>(freeCells)));
    d.path = static_cast<float>(std::max(0, d.letters - 1)) * MeanCellDistance();
    d.score = kPathWeight * d.path + kTileWeight * static_cast<float>(d.tiles) +
              kDecoyWeight * static_cast<float>(d.decoys) + kSharedWeight * static_cast<float>(d.shared);
    return d;
}

std::string LevelDifficulty::Describe() const {
    char line[128];
    std::snprintf(line, sizeof line, "%d letters, %2d tiles, %2d decoys, %2d shared, path %4.1f -> %4.1f", letters, tiles,
                  decoys, shared, static_cast<double>(path), static_cast<double>(score));
    return line;
}
