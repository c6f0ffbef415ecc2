// AtlasLayout - places equal square cells in rows and columns of an atlas picture.
#pragma once

#include <cstddef>

struct CellRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct AtlasLayout {
    int cell = 0;
    int columns = 0;
    int rows = 0;
    int width = 0;   // columns * cell
    int height = 0;  // rows * cell

    // The rect of the picture at list position `index`, filling rows left to right, top to bottom.
    CellRect CellAt(std::size_t index) const;
};

// A layout for `count` cells, as near square as rows of whole cells allow, so that it fits texture
// limits on both sides. Throws std::invalid_argument when either side would exceed `maxSize` pixels.
AtlasLayout MakeAtlasLayout(std::size_t count, int cell, int maxSize);
