// AtlasLayout - places equal square cells in rows and columns of an atlas picture.
#include "tools/atlas/AtlasLayout.h"

#include <stdexcept>
#include <string>

// Chooses a near-square grid for a number of equal cells and turns a list position into the pixel
// rect of its cell.
CellRect AtlasLayout::CellAt(std::size_t index) const {
    const int i = static_cast<int>(index);
    return CellRect{(i % columns) * cell, (i / columns) * cell, cell, cell};
}

AtlasLayout MakeAtlasLayout(std::size_t count, int cell, int maxSize) {
    if (count == 0 || cell <= 0) {
        throw std::invalid_argument("an atlas needs at least one cell of a positive size");
    }
    int columns = 1;
    // Finds the smallest square grid that holds the count: 10 cells need 4 columns, since 3 * 3 is
    // too few.
    while (static_cast<std::size_t>(columns) * static_cast<std::size_t>(columns) < count) {
        ++columns;
    }
    // Rounds up so that a part-filled last row counts: (10 + 3) / 4 = 3 rows. There are never more
    // rows than columns.
    const int rows = static_cast<int>((count + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    AtlasLayout layout{cell, columns, rows, columns * cell, rows * cell};
    if (layout.width > maxSize || layout.height > maxSize) {
        throw std::invalid_argument(std::to_string(count) + " pictures of " + std::to_string(cell) + " px need a " +
                                    std::to_string(layout.width) + "x" + std::to_string(layout.height) +
                                    " atlas, larger than " + std::to_string(maxSize) + " px a side");
    }
    return layout;
}
