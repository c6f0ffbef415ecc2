// FontBaker - bakes a TrueType font's glyphs into a single-channel signed-distance atlas at build time,
// so the game loads a picture and an index instead of the font (no distance fields computed at launch,
// no font file shipped).
//
// The index (JSON):
//   {"font": "DejaVuSans-Bold.ttf", "emPixels": 48, "width": 1024, "height": 512,
//    "ascent": 0.93, "descent": -0.24, "lineGap": 0,            (em units, descent below 0)
//    "glyphs": [[codePoint, advance, x, y, w, h, left, top], ...],
//    "kerning": [[left, right, em], ...]}
// A glyph's advance is in em units; x, y, w, h is its rectangle in the atlas in pixels (0 x 0 for a
// space) and left, top the rectangle's corner from the pen at the baseline, in pixels, y down, so that
// em units are pixels / emPixels. Kerning lists the pairs of baked glyphs that the font moves (em units).
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

struct FontBakeSettings {
    std::filesystem::path fontFile;
    std::filesystem::path pngPath;
    std::filesystem::path indexPath;
    int emPixels = 48;     // glyph size in the atlas; the distance field keeps larger sizes sharp
    int padding = 6;       // pixels of distance field round each glyph
    int atlasWidth = 1024;
};

struct FontBakeResult {
    std::size_t glyphs = 0;
    std::size_t kerningPairs = 0;
    int width = 0, height = 0;
};

// The characters baked: printable ASCII, Latin-1, Latin Extended-A and a few marks (dashes, quotes,
// bullet, ellipsis, euro, arrows, star, check, cross, replacement character).
std::vector<char32_t> BakedCodePoints();

// Bakes the atlas and writes both files. Throws std::runtime_error naming the font file when it cannot be
// read, is no TrueType font, or has no '?' (the stand-in for characters the atlas lacks), and naming an
// output file that cannot be written.
FontBakeResult BakeFont(const FontBakeSettings& settings);
