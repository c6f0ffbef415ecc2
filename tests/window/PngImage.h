// PngImage - a screenshot read back for pixel checks, addressed in screen pixels the way the engine
// counts them: (0, 0) at the lower left, y up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Rgba.h"

struct Rgb8 {
    int r = 0, g = 0, b = 0;
};

class PngImage {
public:
    // False, with the reason, when the file is missing or not a PNG.
    bool Load(const std::filesystem::path& file, std::string& why);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel at screen point (x, y), clamped into the image.
    Rgb8 At(float x, float y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgb_;  // rows top first, as stored in the file
};

// The largest difference of one channel, in 0..255 steps.
int ChannelDistance(Rgb8 a, Rgb8 b);
Rgb8 ToRgb8(Rgba c);
std::string Describe(Rgb8 c);
