// FontBaker - stb_truetype's distance fields, packed on shelves (tallest first), and the font's kerning
// read for every pair of baked glyphs.
#include "tools/font/FontBaker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>
#include <stb/stb_truetype.h>

#include "tools/atlas/PngFile.h"

namespace {

// Renders a distance field for each listed character the font has, packs the fields into one grey
// image and writes that image and a JSON index. Glyphs stay in code point order while bitmaps are
// re-sorted by height, and a bitmap finds its glyph by position, so the glyph list must not be
// reordered once bitmaps exist. Packing stores each rectangle in its glyph, and both the pixel
// copy and the index read it from there.
constexpr unsigned char kOnEdge = 128;  // distance value on a glyph's outline; more is inside

struct Bitmap {
    // A position rather than a pointer, because the glyph vector still grows while bitmaps are
    // being made.
    std::size_t glyph;  // its entry in the glyph list
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    std::vector<std::uint8_t> pixels;
};

struct Glyph {
    char32_t codePoint;
    int index;  // in the font
    float advance;
    // These stay zero for a glyph that gets no bitmap.
    int x = 0, y = 0, w = 0, h = 0, left = 0, top = 0;
};

std::vector<unsigned char> ReadFont(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("font file " + path.string() +
                                 " cannot be opened (install the Debian package fonts-dejavu-core)");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rounds em values to 1/10000 em: far finer than a pixel at any text size, and a shorter index.
double Em(double value) { return std::round(value * 10000) / 10000; }

// Writes beside the target and renames at the end, so a failed write leaves an earlier index
// untouched. The stream is closed before the check because buffered output may only fail when it
// is flushed.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            throw std::runtime_error(path.string() + ": cannot write the file");
        }
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace

// Ascending and free of duplicates, so each character gets one index entry. The gap from 0x7F to
// 0x9F holds control codes.
std::vector<char32_t> BakedCodePoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 0x20; c <= 0x7E; ++c) cps.push_back(c);
    for (char32_t c = 0xA0; c <= 0x17F; ++c) cps.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                       0x2193, 0x2605, 0x261D, 0x2713, 0x2715, 0xFFFD})
        cps.push_back(c);
    return cps;
}

FontBakeResult BakeFont(const FontBakeSettings& settings) {
    const std::string fontName = settings.fontFile.string();
    // Must outlive `info`: stb_truetype keeps a pointer into these bytes and does not copy them.
    const std::vector<unsigned char> data = ReadFont(settings.fontFile);
    stbtt_fontinfo info{};
    // stb_truetype is not told the buffer's length, so a file shorter than the 12-byte font header
    // is rejected before it is read.
    const int offset = data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        throw std::runtime_error("font file " + fontName + " is not a TrueType font");
    }
    // One scale gives em units, the other atlas pixels. With 2048 font units to the em and
    // emPixels 48, an advance of 1024 becomes 0.5 em, while an outline 1024 units wide is drawn 24
    // pixels wide.
    const float emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    const float bakeScale = emScale * static_cast<float>(settings.emPixels);

    std::vector<Glyph> glyphs;
    std::vector<Bitmap> bitmaps;
    for (char32_t cp : BakedCodePoints()) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 means the font lacks the character, so it is left out of the index. The space is
        // kept regardless, so that it has an advance.
        if (index == 0 && cp != U' ') continue;
        int advance = 0, leftBearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &leftBearing);
        glyphs.push_back({cp, index, static_cast<float>(advance) * emScale});
        Bitmap bitmap{glyphs.size() - 1, 0, 0, 0, 0, {}};
        // The distance scale makes the field reach 0 just at the padding's outer edge: with
        // padding 6 it drops 128 / 6, about 21.3, per pixel outside the outline.
        unsigned char* sdf = stbtt_GetGlyphSDF(&info, bakeScale, index, settings.padding, kOnEdge,
                                               static_cast<float>(kOnEdge) / static_cast<float>(settings.padding),
                                               &bitmap.width, &bitmap.height, &bitmap.xOffset, &bitmap.yOffset);
        // Null for a glyph with no outline, such as the space, which then keeps its metrics but
        // takes no atlas room.
        if (sdf) {
            bitmap.pixels.assign(sdf, sdf + bitmap.width * bitmap.height);
            stbtt_FreeSDF(sdf, nullptr);
            bitmaps.push_back(std::move(bitmap));
        }
    }
    // Checked before packing, so a font refused here leaves no output behind.
    if (std::none_of(glyphs.begin(), glyphs.end(), [](const Glyph& g) { return g.codePoint == U'?'; })) {
        throw std::runtime_error("font file " + fontName + " has no '?' glyph to stand in for missing characters");
    }

    // Shelves of glyphs, tallest first, left to right, one pixel apart.
    std::stable_sort(bitmaps.begin(), bitmaps.end(), [](const Bitmap& a, const Bitmap& b) { return a.height > b.height; });
    // Equal heights keep code point order, so the same input packs the same way.
    int x = 0, y = 0, shelf = 0;
    for (const Bitmap& b : bitmaps) {
        // A new shelf starts below the tallest bitmap of the last one: at width 1024, x = 1000 and
        // a 30-pixel bitmap wrap to x = 0, and a shelf 60 high moves y down by 61.
        if (x + b.width > settings.atlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        Glyph& g = glyphs[b.glyph];
        g.x = x;
        g.y = y;
        g.w = b.width;
        g.h = b.height;
        g.left = b.xOffset;
        g.top = b.yOffset;
        x += b.width + 1;
        shelf = std::max(shelf, b.height);
    }
    const int width = settings.atlasWidth;
    // For example, y = 244 with a last shelf of 50 needs 294 rows and gives 512.
    int height = 1;
    while (height < y + shelf) height *= 2;  // power-of-two sides keep every mipmap level whole
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // A second pass, since the image can't be sized until every bitmap is placed.
    for (const Bitmap& b : bitmaps) {
        const Glyph& g = glyphs[b.glyph];
        for (int row = 0; row < b.height; ++row)
            std::copy_n(b.pixels.begin() + row * b.width, b.width,
                        pixels.begin() + (g.y + row) * width + g.x);
    }

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    nlohmann::json glyphList = nlohmann::json::array();
    for (const Glyph& g : glyphs)
        glyphList.push_back({static_cast<std::uint32_t>(g.codePoint), Em(g.advance), g.x, g.y, g.w, g.h, g.left, g.top});
    nlohmann::json kerning = nlohmann::json::array();
    for (const Glyph& a : glyphs)
        for (const Glyph& b : glyphs) {
            // Order matters: (A, V) and (V, A) are looked up separately. The font is asked by
            // glyph index, but the pair is stored by code point.
            const int units = stbtt_GetGlyphKernAdvance(&info, a.index, b.index);
            if (units != 0)
                kerning.push_back({static_cast<std::uint32_t>(a.codePoint), static_cast<std::uint32_t>(b.codePoint),
                                   Em(static_cast<double>(units) * emScale)});
        }
    const nlohmann::json index = {
        {"font", settings.fontFile.filename().string()},
        {"emPixels", settings.emPixels},
        {"padding", settings.padding},
        {"width", width},
        {"height", height},
        {"ascent", Em(static_cast<double>(ascent) * emScale)},
        {"descent", Em(static_cast<double>(descent) * emScale)},
        {"lineGap", Em(static_cast<double>(lineGap) * emScale)},
        {"glyphs", glyphList},
        {"kerning", kerning},
    };

    std::filesystem::create_directories(settings.pngPath.parent_path());
    std::filesystem::create_directories(settings.indexPath.parent_path());
    // The index goes last, so an exception while writing the image leaves any earlier index as it
    // was.
    WriteGrayPng(settings.pngPath, width, height, pixels);
    WriteText(settings.indexPath, index.dump() + "\n");
    return {glyphs.size(), kerning.size(), width, height};
}
