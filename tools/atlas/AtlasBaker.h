// AtlasBaker - draws every picture of the list from the emoji font into one PNG atlas and its index.
//
// The index is JSON: {"cell": 128, "padding": 2, "width": W, "height": H, "pictures": {"cat": [x, y, w, h]}},
// with rects in atlas pixels from the top-left corner. Each picture fills its cell less the padding.
//
// With bands, the atlas's pixels are split into horizontal bands of whole cell rows, each its own PNG
// beside the index (atlas.png gives atlas-0.png, atlas-1.png, ...; with its own palette when colours are
// reduced), and the index lists them: "bands": [{"file": "atlas-0.png", "y": 0, "height": 512}, ...].
// A web page can then fetch the bands one by one; the single atlas PNG is not written.
#pragma once

#include <cstddef>
#include <filesystem>

struct AtlasBakeSettings {
    std::filesystem::path listPath;   // the picture list (content/assets/pictures.json)
    std::filesystem::path firstUsePath;  // a level catalogue: its pictures come first (PictureOrder); empty: list order
    std::filesystem::path fontPath;   // a colour bitmap emoji font
    std::filesystem::path pngPath;    // the atlas picture to write
    std::filesystem::path indexPath;  // the atlas index to write
    int cell = 128;
    int padding = 2;
    int maxSize = 4096;               // the largest texture side every target device takes
    int colours = 0;                  // 2 to 256: a palette PNG of that many colours; 0: full RGBA
    int bandRows = 0;                 // cell rows a band holds; 0: one PNG for the whole atlas
};

struct AtlasBakeResult {
    std::size_t pictures = 0;
    int width = 0;
    int height = 0;
    std::size_t bands = 0;            // PNG files written for the bands (0 without bands)
};

// Bakes the atlas. Throws ListError naming the list file and the entry for a bad entry (including an
// emoji the font has no glyph for), std::runtime_error for an unreadable font or an unwritable output.
// Outputs are written under temporary names and renamed, so a failed bake leaves no half-written file.
AtlasBakeResult BakeAtlas(const AtlasBakeSettings& settings);
