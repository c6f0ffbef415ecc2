// SpawnDataTopLeftBottomRightSorter - row first, then column.
#include "word/SpawnDataTopLeftBottomRightSorter.h"

namespace {
int CompareFloats(float a, float b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

int SpawnDataTopLeftBottomRightSorter::Compare(const SpawnData& x, const SpawnData& y) const {
    // The row decides first: (3, 0) comes before (0, 1). Only tiles of equal rows compare columns,
    // which may be fractional.
    int rows = CompareFloats(x.gridPosition.y, y.gridPosition.y);
    return rows != 0 ? rows : CompareFloats(x.gridPosition.x, y.gridPosition.x);
}
