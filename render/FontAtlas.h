// FontAtlas - the font atlas baked by the asset tools: a grey single-channel signed-distance PNG (crisp
// at every size) and its JSON index of glyph rectangles, metrics (em units) and kerning pairs:
//   {"emPixels": 48, "padding": p, "width": W, "height": H, "ascent": a, "descent": d, "lineGap": g,
//    "glyphs": [[codePoint, advance, x, y, w, h, left, top], ...], "kerning": [[left, right, em], ...]}
// `padding` (optional, 0 when absent) is how many atlas pixels of distance field lie round the ink of
// every glyph's rectangle.
// Characters the atlas lacks read as '?', which it must hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

struct FontGlyph {
    // The glyph's quad around the pen at the baseline, in em units, y up.
    float left = 0, top = 0, right = 0, bottom = 0;
    // Its texture coordinates in the atlas (v grows downward: v0 is the top row).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;  // em units
    bool visible = false;  // false for spaces
};

class FontAtlas {
public:
    // Reads both files; false with a reason naming the file (and the field of the index) on failure,
    // leaving the atlas empty.
    bool Load(const std::filesystem::path& png, const std::filesystem::path& index, std::string& error);

    // The glyph of `codePoint`, or the one of '?' when the atlas lacks it; nullptr before Load.
    const FontGlyph* Find(char32_t codePoint) const;
    bool Has(char32_t codePoint) const { return glyphs_.contains(codePoint); }
    // Kerning between two neighbours, em units (negative pulls them together).
    float Kerning(char32_t left, char32_t right) const;

    // Above and below the baseline (descent is negative) and the gap between lines, em units.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }

    int EmPixels() const { return emPixels_; }
    int Padding() const { return padding_; }  // atlas pixels round each glyph's ink
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Width x Height bytes, top row first: 128 on a glyph's outline, more inside.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Forgets the pixels once they are uploaded; the glyphs' places and metrics stay.
    void ReleasePixels() {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }

private:
    static std::uint64_t PairKey(char32_t left, char32_t right) {
        return (static_cast<std::uint64_t>(left) << 32) | right;
    }

    std::unordered_map<char32_t, FontGlyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int width_ = 0, height_ = 0;
    int emPixels_ = 0, padding_ = 0;
    std::vector<std::uint8_t> pixels_;
};
