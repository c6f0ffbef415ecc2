// The CPU mipmap chain: each level halves its sides down to 1 x 1, and each pixel is the rounded mean of
// the block it covers, odd sides folding their last row or column in, each channel on its own.
#include <gtest/gtest.h>

#include "render/MipChain.h"

namespace {

TEST(MipChain, LevelsHalveToOnePixelAndAverageTheirBlocks) {
    struct Case {
        const char* what;
        int width, height, channels;
        std::vector<std::uint8_t> pixels;
        std::vector<std::pair<int, int>> sizes;   // of levels 1, 2, ...
        std::vector<std::uint8_t> firstLevel;     // level 1's pixels
    };
    const std::vector<Case> cases = {
        {"4 x 4 grey", 4, 4, 1, {0, 2, 10, 10, 4, 6, 10, 10, 100, 100, 0, 255, 100, 100, 255, 0},
         {{2, 2}, {1, 1}}, {3, 10, 100, 128}},
        {"3 x 3 folds its last row and column in", 3, 3, 1, {9, 9, 9, 9, 9, 9, 9, 9, 0}, {{1, 1}}, {8}},
        {"5 x 2: two columns, then three", 5, 2, 1, {10, 20, 30, 40, 50, 10, 20, 30, 40, 50}, {{2, 1}, {1, 1}},
         {15, 40}},
        {"premultiplied RGBA: half-covered red stays red, half as strong", 2, 2, 4,
         {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255}, {{1, 1}}, {128, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<MipLevel> levels = MakeMipChain(c.pixels.data(), c.width, c.height, c.channels);
        ASSERT_EQ(levels.size(), c.sizes.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << "level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second) << "level " << i + 1;
            EXPECT_EQ(levels[i].pixels.size(),
                      static_cast<std::size_t>(levels[i].width * levels[i].height * c.channels));
        }
        EXPECT_EQ(levels[0].pixels, c.firstLevel);
    }
    EXPECT_TRUE(MakeMipChain(std::vector<std::uint8_t>{7}.data(), 1, 1, 1).empty()) << "1 x 1 has no smaller level";
}

TEST(MipChain, AnAtlasSizedPictureKeepsItsHalvesDownToOddSides) {
    // 1408 is the picture atlas's side: odd sides (11, 5) appear on the way down.
    const int side = 1408;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels[static_cast<std::size_t>(y) * side + x] = (x < side / 2) ? 200 : 100;
    const std::vector<MipLevel> levels = MakeMipChain(pixels.data(), side, side, 1);
    ASSERT_EQ(levels.size(), 10u);  // 704, 352, 176, 88, 44, 22, 11, 5, 2, 1
    EXPECT_EQ(levels[6].width, 11);
    EXPECT_EQ(levels[7].width, 5);
    for (const MipLevel& level : levels) {
        SCOPED_TRACE(level.width);
        if (level.width >= 22) {
            // While the sides are even, the halves stay exact.
            EXPECT_EQ(level.pixels.front(), 200);
            EXPECT_EQ(level.pixels.back(), 100);
        }
        for (std::uint8_t v : level.pixels) ASSERT_TRUE(v >= 100 && v <= 200) << int{v};
    }
}

}  // namespace
