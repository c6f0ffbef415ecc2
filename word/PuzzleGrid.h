// PuzzleGrid - the size of the puzzle's tile grid, shared by the set-up that lays tiles on it and the
// catalogue check that refuses a level whose letters need more tiles than it has cells.
#pragma once

struct PuzzleGrid {
    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;
    static constexpr int kCells = kColumns * kRows;
};
