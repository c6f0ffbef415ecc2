// PngImage - stb_image decoding and pixel lookup.
#include "PngImage.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

// Decodes an image into packed RGB bytes and offers helpers to compare and print colours. Load
// fills the size and rgb_, which At then indexes, so At needs a successful Load first.
bool PngImage::Load(const std::filesystem::path& file, std::string& why) {
    int channels = 0;
    // The final 3 makes stb_image convert to three channels whatever the file holds, which the
    // size and index arithmetic rely on.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> data(
        stbi_load(file.c_str(), &width_, &height_, &channels, 3), &stbi_image_free);
    if (!data) {
        why = "cannot read " + file.string() + " as a PNG: " + (stbi_failure_reason() ? stbi_failure_reason() : "?");
        return false;
    }
    rgb_.assign(data.get(), data.get() + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    return true;
}

Rgb8 PngImage::At(float x, float y) const {
    int col = std::clamp(static_cast<int>(std::floor(x)), 0, width_ - 1);
    // Flips y, as rows are stored top first: at height 600, y 0.5 gives row 599 and y 600 gives
    // -1, clamped to 0.
    int row = std::clamp(height_ - 1 - static_cast<int>(std::floor(y)), 0, height_ - 1);
    const std::uint8_t* p = &rgb_[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + col) * 3];
    return {p[0], p[1], p[2]};
}

int ChannelDistance(Rgb8 a, Rgb8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Rgb8 ToRgb8(Rgba c) {
    auto to = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {to(c.r), to(c.g), to(c.b)};
}

std::string Describe(Rgb8 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}
