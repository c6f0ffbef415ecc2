// MipChain - the smaller levels of a texture, made on the CPU by averaging 2 x 2 blocks. Mesa's software
// rasteriser takes about 150-250 ms per atlas for glGenerateMipmap at start-up; this takes a few.
#pragma once

#include <cstdint>
#include <vector>

struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * channels, rows top to bottom
};

// Levels 1 and down to 1 x 1 of a `width` x `height` picture of `channels` bytes a pixel (level 0 is the
// picture itself and is not repeated). Each side halves, rounded down but at least 1; a pixel of a level
// is the rounded mean of the up to four pixels it covers in the level above (an odd side's last row or
// column folds into its neighbour). Averaging is right for premultiplied colour and for distance fields.
std::vector<MipLevel> MakeMipChain(const std::uint8_t* pixels, int width, int height, int channels);
