// Tests of the colour reduction behind the picture atlas: few colours are kept exactly, many are
// matched closely, clear stays clear and opaque stays opaque, and the palette PNG reads back the same.
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"
#include "tools/atlas/PaletteImage.h"
#include "tools/atlas/PngFile.h"

namespace {

// A square picture with far more colours than the palettes asked for. The size must be even and at
// least 2, as the ramps divide by size - 1 and by size / 2.
RgbaImage Gradient(int size) {
    // Opaque colour ramps in the top half, a fading edge in the bottom half, clear corners.
    RgbaImage image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* px = image.At(x, y);
            px[0] = static_cast<std::uint8_t>(x * 255 / (size - 1));
            px[1] = static_cast<std::uint8_t>(y * 255 / (size - 1));
            // x + y reaches twice size - 1, so the factor 127 tops out at 254 and still fits a
            // byte.
            px[2] = static_cast<std::uint8_t>((x + y) * 127 / (size - 1));
            // The fade never reaches 0: for size 96 the last row gets 255 - 47 * 255 / 48 = 6. The
            // only clear pixels are those of the 4 x 4 block set below.
            px[3] = static_cast<std::uint8_t>(y < size / 2 ? 255 : 255 - (y - size / 2) * 255 / (size / 2));
            if (x < 4 && y < 4) px[0] = px[1] = px[2] = px[3] = 0;
        }
    return image;
}

// Turns indices back into RGBA bytes in the layout of RgbaImage::pixels, so the two can be
// compared directly.
std::vector<std::uint8_t> Expanded(const PaletteImage& image) {
    std::vector<std::uint8_t> out;
    for (std::uint8_t i : image.indices) out.insert(out.end(), image.palette.begin() + 4 * i, image.palette.begin() + 4 * i + 4);
    return out;
}

TEST(PaletteImage, FewColoursAreKeptExactly) {
    RgbaImage image(6, 1);
    // Red appears twice and must share an entry, so six pixels need five colours. The last colour
    // has alpha 1, which must not be merged with clear.
    const std::uint8_t colours[6][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {10, 20, 30, 128},
                                        {255, 0, 0, 255}, {0, 0, 0, 0},     {200, 100, 50, 1}};
    for (int x = 0; x < 6; ++x) std::copy_n(colours[x], 4, image.At(x, 0));
    const PaletteImage reduced = ReduceColours(image, 8);
    EXPECT_EQ(reduced.Colours(), 5u) << "clear, and four other distinct colours";
    EXPECT_EQ(Expanded(reduced), image.pixels);
}

TEST(PaletteImage, ManyColoursMatchCloselyWithClearAndOpaqueKept) {
    const RgbaImage image = Gradient(96);
    for (int colours : {256, 64}) {
        SCOPED_TRACE(colours);
        const PaletteImage reduced = ReduceColours(image, colours);
        ASSERT_LE(reduced.Colours(), static_cast<std::size_t>(colours));
        const std::vector<std::uint8_t> out = Expanded(reduced);
        double error = 0;
        for (std::size_t i = 0; i < out.size(); i += 4) {
            const int alpha = image.pixels[i + 3];
            // Clear is held to exactly 0, while opaque below may slip to 250.
            if (alpha == 0) {
                ASSERT_EQ(out[i + 3], 0) << "pixel " << i / 4 << " must stay clear";
            }
            if (alpha == 255) {
                ASSERT_GE(out[i + 3], 250) << "pixel " << i / 4 << " must stay opaque";
            }
            // An error of 10 in red at alpha 51 counts as 2, but an error in alpha itself counts
            // in full.
            for (int c = 0; c < 4; ++c) {
                // Colour matters as much as it shows: weighted by the pixel's alpha.
                const double d = (out[i + c] - image.pixels[i + c]) * (c == 3 ? 1.0 : alpha / 255.0);
                error += d * d;
            }
        }
        // The mean is over channel bytes, four to a pixel, not over pixels.
        const double rms = std::sqrt(error / static_cast<double>(out.size()));
        EXPECT_LT(rms, colours == 256 ? 6.0 : 12.0);
    }
    // A limit of one colour is refused, not answered with a one-colour picture.
    EXPECT_THROW(ReduceColours(image, 1), std::invalid_argument);
}

TEST(PaletteImage, PalettePngReadsBackAsTheReducedPixels) {
    const ScratchFolder folder;
    const PaletteImage reduced = ReduceColours(Gradient(32), 32);
    const auto path = folder.Path() / "palette.png";
    WritePalettePng(path, reduced);
    const RgbaImage back = ReadPng(path);
    ASSERT_EQ(back.width, 32);
    // Compared with the reduced pixels and not the gradient: the reduction may lose colour, the
    // PNG round trip may not.
    EXPECT_EQ(back.pixels, Expanded(reduced));
    // The writer does not create a missing folder; it throws, so callers must make the folder
    // first.
    EXPECT_THROW(WritePalettePng(folder.Path() / "missing" / "x.png", reduced), std::runtime_error);
}

}  // namespace
