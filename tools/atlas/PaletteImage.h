// PaletteImage - reduces an RGBA picture to at most 256 colours (a palette PNG holds a quarter of the
// bytes, and compresses better), keeping clear pixels clear and opaque ones opaque.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/atlas/RgbaImage.h"

struct PaletteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> palette;  // RGBA (straight alpha), 4 bytes an entry; entry 0 is clear
    std::vector<std::uint8_t> indices;  // width * height entries of the palette, rows top to bottom

    std::size_t Colours() const { return palette.size() / 4; }
};

// The palette is chosen by median cut over the picture's colours (weighted by how often each appears,
// compared premultiplied by alpha, so that near-clear pixels do not spend entries), refined by a few
// rounds of k-means; each pixel takes its nearest entry, without dithering (flat areas stay flat). A
// picture with no more than `colours` distinct colours keeps them all exactly. `colours` is 2 to 256.
PaletteImage ReduceColours(const RgbaImage& image, int colours);

// Writes `image` as an 8-bit palette PNG (PLTE and tRNS); throws std::runtime_error naming the file.
void WritePalettePng(const std::filesystem::path& path, const PaletteImage& image);
