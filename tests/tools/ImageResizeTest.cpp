// Tests of picture scaling: colour is averaged premultiplied, so transparent pixels neither darken nor
// tint the edges, and a picture fits its cell centred inside the padding.
#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "tools/atlas/ImageResize.h"

namespace {

void SetPixel(RgbaImage& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::uint8_t* pixel = image.At(x, y);
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = a;
}

std::array<int, 4> Channels(const RgbaImage& image, int x, int y) {
    const std::uint8_t* pixel = image.At(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

}  // namespace

TEST(ImageResize, EdgesKeepTheirColourWhenAveragedWithTransparency) {
    // One opaque red pixel beside three transparent ones shrinks to a quarter-covered pixel that is
    // still full red: leaving the average premultiplied would make the picture's edge dark red.
    RgbaImage premultiplied(2, 2);
    SetPixel(premultiplied, 0, 0, 255, 0, 0, 255);
    const RgbaImage quarterRed = ToStraightAlpha(ResizePremultiplied(premultiplied, 1, 1));
    EXPECT_EQ(Channels(quarterRed, 0, 0), (std::array<int, 4>{255, 0, 0, 64}));  // a quarter covered
}

TEST(ImageResize, PremultipliedHalfAlphaBecomesFullColour) {
    RgbaImage premultiplied(1, 1);
    SetPixel(premultiplied, 0, 0, 100, 50, 0, 128);
    const RgbaImage straight = ToStraightAlpha(premultiplied);
    EXPECT_EQ(Channels(straight, 0, 0), (std::array<int, 4>{199, 100, 0, 128}));  // 100 * 255 / 128 = 199
}

TEST(ImageResize, FitToCellKeepsAspectInsideThePadding) {
    // A wide half-transparent white picture (premultiplied), 136 x 68, into a 64 px cell with 4 px
    // padding: 56 x 28, centred, and white again once straightened for the PNG.
    RgbaImage wide(136, 68);
    for (int y = 0; y < wide.height; ++y) {
        for (int x = 0; x < wide.width; ++x) {
            SetPixel(wide, x, y, 128, 128, 128, 128);
        }
    }
    const RgbaImage cell = FitToCell(wide, 64, 4);
    ASSERT_EQ(cell.width, 64);
    ASSERT_EQ(cell.height, 64);
    int left = 64, right = -1, top = 64, bottom = -1;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (cell.At(x, y)[3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_EQ(left, 4);
    EXPECT_EQ(right, 59);
    EXPECT_EQ(top, 18);
    EXPECT_EQ(bottom, 45);
    EXPECT_EQ(Channels(cell, 32, 32), (std::array<int, 4>{255, 255, 255, 128}));
}
