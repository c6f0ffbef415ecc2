// Tests of the font atlas baker on the build's Debian font: the index lists every glyph inside the atlas
// without overlaps, with the font's metrics and kerning; a file that is no font is refused by name.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ExpectThrown.h"
#include "support/ScratchFolder.h"
#include "tools/atlas/PngFile.h"
#include "tools/common/JsonListFile.h"
#include "tools/font/FontBaker.h"

namespace {

// Checks the index against the PNG that was written and against the counts BakeFont returns, so
// the three cannot drift apart.
TEST(FontBaker, IndexPlacesEveryGlyphInsideTheAtlasWithoutOverlap) {
    const ScratchFolder folder;
    FontBakeSettings settings;
    settings.fontFile = WORDRUN_FONT_FILE;
    settings.pngPath = folder.Path() / "font" / "atlas.png";
    settings.indexPath = folder.Path() / "font" / "atlas.json";
    settings.emPixels = 24;  // small, so the test is quick; the layout rules are the same
    settings.padding = 3;
    const FontBakeResult result = BakeFont(settings);

    const nlohmann::json index = ReadJsonFile(settings.indexPath);
    const RgbaImage png = ReadPng(settings.pngPath);
    EXPECT_EQ(index["width"], png.width);
    EXPECT_EQ(index["height"], png.height);
    // A power of two has one bit set, so this clears it to 0: 256 & 255 is 0, while 384 & 383
    // leaves 256.
    EXPECT_EQ(png.height & (png.height - 1), 0) << "a power-of-two height keeps mipmap levels whole";
    EXPECT_EQ(index["emPixels"], 24);
    EXPECT_GT(index["ascent"].get<double>(), 0.5);
    // Descent is signed, with depths below the baseline negative.
    EXPECT_LT(index["descent"].get<double>(), 0);

    struct Rect {
        int x, y, w, h;
    };
    std::vector<Rect> rects;
    std::vector<std::uint32_t> codePoints;
    // Each glyph is an array that starts with code point, advance, x, y, width and height.
    for (const nlohmann::json& g : index["glyphs"]) {
        codePoints.push_back(g[0].get<std::uint32_t>());
        const Rect r{g[2], g[3], g[4], g[5]};
        EXPECT_GT(g[1].get<double>(), 0) << "advance of U+" << codePoints.back();
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= png.width && r.y + r.h <= png.height) << codePoints.back();
        // A glyph with no ink, such as a space, may have an empty rectangle. It takes no room, so
        // it stays out of the overlap check.
        if (r.w > 0) rects.push_back(r);
    }
    EXPECT_EQ(codePoints.size(), result.glyphs);
    // Samples plain ASCII, the space, an accented letter and the ellipsis, so a bake limited to
    // ASCII would fail.
    for (char32_t cp : {U'?', U'A', U'z', U' ', U'\u00E9', U'\u2026'})
        EXPECT_NE(std::find(codePoints.begin(), codePoints.end(), cp), codePoints.end()) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            // Two rectangles are apart when one ends before the other starts on either axis.
            // Touching is allowed: x 0 with width 10 and a neighbour at x 10 pass. Starting j
            // after i checks each pair once.
            const Rect &a = rects[i], &b = rects[j];
            ASSERT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y)
                << "glyphs " << i << " and " << j << " overlap";
        }
    // The distance field: inside a glyph above the edge value, far from every glyph empty.
    const nlohmann::json& l = *std::find_if(index["glyphs"].begin(), index["glyphs"].end(),
                                            [](const nlohmann::json& g) { return g[0] == 'l'; });
    // The letter is one upright stroke, so the centre of its rectangle falls on ink; the centre of
    // an 'o' would fall in its hole.
    const int cx = l[2].get<int>() + l[4].get<int>() / 2, cy = l[3].get<int>() + l[5].get<int>() / 2;
    EXPECT_GT(png.At(cx, cy)[0], 128) << "the middle of 'l' is inside its outline";
    // Relies on the layout leaving the atlas's bottom right corner free of glyphs.
    EXPECT_EQ(png.At(png.width - 1, png.height - 1)[0], 0);

    bool foundAV = false;
    // Each entry holds the left code point, the right one and the adjustment, so the order of the
    // pair matters.
    for (const nlohmann::json& k : index["kerning"])
        if (k[0] == 'A' && k[1] == 'V') {
            foundAV = true;
            EXPECT_LT(k[2].get<double>(), 0) << "A and V are pulled together";
        }
    EXPECT_TRUE(foundAV);
    EXPECT_EQ(index["kerning"].size(), result.kerningPairs);
}

TEST(FontBaker, AFileThatIsNoFontIsRefusedByName) {
    const ScratchFolder folder;
    FontBakeSettings settings;
    settings.pngPath = folder.Path() / "atlas.png";
    settings.indexPath = folder.Path() / "atlas.json";
    // Each font is paired with the reason expected for it, so a file that cannot be opened must be
    // told apart from one that opens but holds something else.
    for (const auto& [font, expected] : std::vector<std::pair<std::filesystem::path, std::string>>{
             {folder.Path() / "missing.ttf", "cannot be opened"},
             {folder.Write("words.json", R"(["cat"])"), "is not a TrueType font"}}) {
        settings.fontFile = font;
        SCOPED_TRACE(font.string());
        if (auto e = ExpectThrown<std::runtime_error>([&] { BakeFont(settings); })) {
            // Path and reason are searched as one string, so the reason must directly follow the
            // path.
            EXPECT_NE(std::string(e->what()).find(font.string() + " " + expected), std::string::npos) << e->what();
        }
        EXPECT_FALSE(std::filesystem::exists(settings.indexPath));
    }
}

}  // namespace
