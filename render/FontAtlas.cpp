// FontAtlas - signed-distance baking with stb_truetype and a shelf packing of the glyph bitmaps.
#include "render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {
constexpr float kBakeEmPixels = 48;   // glyph size in the atlas; the distance field keeps larger sizes sharp
constexpr int kPadding = 6;           // pixels of distance field around each glyph
constexpr unsigned char kOnEdge = 128;
constexpr int kAtlasWidth = 1024;

std::vector<char32_t> BakedCodePoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 0x20; c <= 0x7E; ++c) cps.push_back(c);
    for (char32_t c = 0xA0; c <= 0x17F; ++c) cps.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                       0x2193, 0x2605, 0x2713, 0x2715, 0xFFFD})
        cps.push_back(c);
    return cps;
}

struct Bitmap {
    char32_t codePoint;
    int width, height, xOffset, yOffset;
    std::vector<std::uint8_t> pixels;
};
}  // namespace

struct FontAtlas::Font {
    std::vector<unsigned char> data;  // stbtt_fontinfo points into it
    stbtt_fontinfo info{};
    float emScale = 0;  // font units to em
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;

bool FontAtlas::Load(const std::filesystem::path& fontFile, std::string& error) {
    auto font = std::make_unique<Font>();
    std::ifstream in(fontFile, std::ios::binary);
    if (!in) {
        error = "font file " + fontFile.string() + " cannot be opened (install fonts-dejavu-core, or set fontFile)";
        return false;
    }
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (font->data.size() < 12 || offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
        error = "font file " + fontFile.string() + " is not a TrueType font";
        return false;
    }
    font->emScale = stbtt_ScaleForMappingEmToPixels(&font->info, 1.0f);
    const float bakeScale = font->emScale * kBakeEmPixels;

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * font->emScale;
    descent_ = static_cast<float>(descent) * font->emScale;
    lineGap_ = static_cast<float>(lineGap) * font->emScale;

    std::vector<Bitmap> bitmaps;
    glyphs_.clear();
    for (char32_t cp : BakedCodePoints()) {
        const int index = stbtt_FindGlyphIndex(&font->info, static_cast<int>(cp));
        if (index == 0 && cp != U' ') continue;
        int advance = 0, leftBearing = 0;
        stbtt_GetGlyphHMetrics(&font->info, index, &advance, &leftBearing);
        FontGlyph glyph;
        glyph.advance = static_cast<float>(advance) * font->emScale;
        Bitmap bitmap{cp, 0, 0, 0, 0, {}};
        unsigned char* sdf = stbtt_GetGlyphSDF(&font->info, bakeScale, index, kPadding, kOnEdge,
                                               static_cast<float>(kOnEdge) / kPadding, &bitmap.width, &bitmap.height,
                                               &bitmap.xOffset, &bitmap.yOffset);
        if (sdf) {
            bitmap.pixels.assign(sdf, sdf + bitmap.width * bitmap.height);
            stbtt_FreeSDF(sdf, nullptr);
            glyph.visible = true;
            bitmaps.push_back(std::move(bitmap));
        }
        glyphs_[cp] = glyph;
    }
    if (!glyphs_.contains(U'?')) {
        error = "font file " + fontFile.string() + " has no '?' glyph to stand in for missing characters";
        return false;
    }

    // Shelves of glyphs, tallest first, left to right.
    std::sort(bitmaps.begin(), bitmaps.end(), [](const Bitmap& a, const Bitmap& b) { return a.height > b.height; });
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = 0, y = 0, shelf = 0;
    for (const Bitmap& b : bitmaps) {
        if (x + b.width > kAtlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        places.push_back({x, y});
        x += b.width + 1;
        shelf = std::max(shelf, b.height);
    }
    width_ = kAtlasWidth;
    height_ = 1;
    while (height_ < y + shelf) height_ *= 2;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);

    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        const Place p = places[i];
        for (int row = 0; row < b.height; ++row)
            std::copy_n(b.pixels.begin() + row * b.width, b.width,
                        pixels_.begin() + (p.y + row) * width_ + p.x);
        FontGlyph& g = glyphs_[b.codePoint];
        g.left = static_cast<float>(b.xOffset) / kBakeEmPixels;
        g.right = static_cast<float>(b.xOffset + b.width) / kBakeEmPixels;
        g.top = static_cast<float>(-b.yOffset) / kBakeEmPixels;
        g.bottom = static_cast<float>(-(b.yOffset + b.height)) / kBakeEmPixels;
        g.u0 = static_cast<float>(p.x) / static_cast<float>(width_);
        g.u1 = static_cast<float>(p.x + b.width) / static_cast<float>(width_);
        g.v0 = static_cast<float>(p.y) / static_cast<float>(height_);
        g.v1 = static_cast<float>(p.y + b.height) / static_cast<float>(height_);
    }
    kerning_.clear();
    font_ = std::move(font);
    return true;
}

const FontGlyph* FontAtlas::Find(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    if (!font_) return 0;
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    const int units = stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left), static_cast<int>(right));
    return kerning_[key] = static_cast<float>(units) * font_->emScale;
}
