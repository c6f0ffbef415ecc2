// SpawnDataTopLeftBottomRightSorter - orders tiles row by row from the top (row 0), and within a row
// from the left (column 0), so that the grid fills like lines of text.
#pragma once

#include "word/SpawnData.h"

struct SpawnDataTopLeftBottomRightSorter {
    // -1 when x comes first, +1 when y does, 0 for the same cell.
    int Compare(const SpawnData& x, const SpawnData& y) const;
    // For std::sort.
    bool operator()(const SpawnData& x, const SpawnData& y) const { return Compare(x, y) < 0; }
};
