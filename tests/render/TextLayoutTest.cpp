// Text layout with the build's font: each of the nine alignments puts the text against the right edges of
// its rectangle, long lines break between words to stay inside it, '\n' always breaks, and a character the
// font lacks takes the place of '?'.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include <gtest/gtest.h>

#include "render/DefaultRendererSettings.h"
#include "render/TextLayout.h"
#include "support/ScratchFolder.h"

namespace {

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const RendererSettings settings = DefaultRendererSettings();
        ASSERT_TRUE(font.Load(settings.fontAtlas, settings.fontIndex, error)) << error;
    }

    static PixelRect Bounds(const std::vector<TextQuad>& quads) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const TextQuad& q : quads) {
            x0 = std::min(x0, q.rect.x), y0 = std::min(y0, q.rect.y);
            x1 = std::max(x1, q.rect.x + q.rect.width), y1 = std::max(y1, q.rect.y + q.rect.height);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    FontAtlas font;
};

TEST_F(TextLayoutTest, EachAlignmentSetsTheTextAgainstItsEdges) {
    enum Side { Low, Mid, High };
    struct Case {
        TextAlignment alignment;
        Side horizontal, vertical;
    };
    const Case cases[] = {{TextAlignment::UpperLeft, Low, High},    {TextAlignment::UpperCenter, Mid, High},
                          {TextAlignment::UpperRight, High, High},  {TextAlignment::MiddleLeft, Low, Mid},
                          {TextAlignment::MiddleCenter, Mid, Mid},  {TextAlignment::MiddleRight, High, Mid},
                          {TextAlignment::LowerLeft, Low, Low},     {TextAlignment::LowerCenter, Mid, Low},
                          {TextAlignment::LowerRight, High, Low}};
    constexpr float kSize = 40;
    const PixelRect rect{100, 200, 600, 300};
    // Glyph quads carry a margin of distance field (an eighth of an em) round the ink, and line space
    // sits above and below it, so "against an edge" is within half an em of it.
    constexpr float kSlack = 0.5f * kSize;
    auto place = [&](Side side, float lo, float extent, float boundsLo, float boundsExtent) {
        switch (side) {
            case Low: return std::abs(boundsLo - lo) < kSlack;
            case Mid: return std::abs(boundsLo + boundsExtent / 2 - (lo + extent / 2)) < kSlack;
            case High: return std::abs(boundsLo + boundsExtent - (lo + extent)) < kSlack;
        }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames(c.alignment)[static_cast<std::size_t>(c.alignment)]);
        const PixelRect b = Bounds(LayoutText(font, "Hello", rect, c.alignment, kSize));
        EXPECT_GT(b.width, 2 * kSize) << "five letters";
        EXPECT_LT(b.height, 1.6f * kSize) << "one line";
        EXPECT_TRUE(place(c.horizontal, rect.x, rect.width, b.x, b.width)) << "x " << b.x << " width " << b.width;
        EXPECT_TRUE(place(c.vertical, rect.y, rect.height, b.y, b.height)) << "y " << b.y << " height " << b.height;
    }
}

TEST_F(TextLayoutTest, LongLinesBreakBetweenWordsToStayInsideTheRectangle) {
    const PixelRect narrow{0, 0, 300, 600};
    const std::vector<TextQuad> quads =
        LayoutText(font, "link the letters to make a word", narrow, TextAlignment::UpperLeft, 40);
    std::set<int> rows;
    for (const TextQuad& q : quads) {
        rows.insert(static_cast<int>(q.rect.y + q.rect.height));
        EXPECT_LE(q.rect.x + q.rect.width, narrow.width + 0.15f * 40) << "inside the right edge";
    }
    EXPECT_GE(rows.size(), 3u) << "broken into several lines";
    EXPECT_EQ(quads.size(), std::string("linktheletterstomakeaword").size()) << "every letter kept, spaces dropped";
}

TEST_F(TextLayoutTest, NewlinesAlwaysBreakAndEmptyTextDrawsNothing) {
    const std::vector<TextQuad> two = LayoutText(font, "A\nB", {0, 0, 1000, 1000}, TextAlignment::UpperLeft, 50);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_LT(two[1].rect.y, two[0].rect.y - 40) << "B on the line below A";
    EXPECT_NEAR(two[1].rect.x, two[0].rect.x, 10) << "both at the left edge";
    EXPECT_TRUE(LayoutText(font, "", {0, 0, 100, 100}, TextAlignment::UpperLeft, 50).empty());
    EXPECT_TRUE(LayoutText(font, "   ", {0, 0, 100, 100}, TextAlignment::UpperLeft, 50).empty());
}

TEST_F(TextLayoutTest, TheFontStandsInForWhatItLacksAndKernsItsPairs) {
    ASSERT_TRUE(font.Has(U'A'));
    ASSERT_TRUE(font.Has(U'\u00E9'));
    EXPECT_FALSE(font.Has(U'\u4E00'));
    EXPECT_EQ(font.Find(U'\u4E00'), font.Find(U'?'));
    EXPECT_LT(font.Kerning(U'A', U'V'), 0) << "A and V are pulled together";
}

// Large text leaves out the distance field's empty padding round each glyph (fewer fragments to shade)
// but keeps the ink and a margin of at least three screen pixels round it, where the soft edge lies;
// the picture stays where it was on screen. Small text, whose soft edge spans the padding, keeps it all.
TEST_F(TextLayoutTest, LargeTextLeavesOutTheEmptyPaddingButNotTheInkOrItsEdge) {
    ASSERT_GT(font.Padding(), 0) << "the baked atlas says how much padding it has";
    const FontGlyph& a = *font.Find(U'A');
    const float texelU = 1.0f / static_cast<float>(font.Width());
    for (float size : {8.0f, 20.0f, 48.0f, 160.0f, 400.0f}) {
        SCOPED_TRACE("font size " + std::to_string(size));
        const std::vector<TextQuad> quads = LayoutText(font, "A", {0, 0, 1000, 1000}, TextAlignment::LowerLeft, size);
        ASSERT_EQ(quads.size(), 1u);
        const TextQuad& q = quads[0];
        const float pixelsPerTexel = size / static_cast<float>(font.EmPixels());
        const float fullWidth = (a.right - a.left) * size;
        const float cutPixels = (fullWidth - q.rect.width) / 2;
        EXPECT_GE(cutPixels, -1e-3f);
        // What is left of the padding on each side, in screen pixels.
        const float keptPixels = static_cast<float>(font.Padding()) * pixelsPerTexel - cutPixels;
        EXPECT_GE(keptPixels, std::min(3.0f, static_cast<float>(font.Padding()) * pixelsPerTexel) - 1e-3f);
        if (size >= 160) {
            EXPECT_GT(cutPixels, 0.5f * static_cast<float>(font.Padding()) * pixelsPerTexel);
        }
        if (size <= 20) {
            EXPECT_NEAR(cutPixels, 0, 1e-4f);
        }
        // The texture is cut by as much: every texel lands where it did before.
        EXPECT_NEAR((q.u0 - a.u0) / texelU * pixelsPerTexel, cutPixels, 1e-2f);
        EXPECT_NEAR((a.u1 - q.u1) / texelU * pixelsPerTexel, cutPixels, 1e-2f);
        EXPECT_NEAR((q.rect.height - (a.top - a.bottom) * size) / -2, cutPixels, 1e-3f);
    }
}

// A broken index or picture is refused naming the file and the field; the atlas stays empty.
TEST(FontAtlasLoad, BrokenFilesAreRefusedByName) {
    const ScratchFolder scratch("font");
    const std::filesystem::path& folder = scratch.Path();
    const RendererSettings settings = DefaultRendererSettings();
    const std::string good = R"({"emPixels": 48, "width": WIDTH, "height": HEIGHT, "ascent": 0.9, "descent": -0.2,
        "lineGap": 0, "glyphs": [[63, 0.5, 0, 0, 10, 20, 1, -18], [32, 0.3, 0, 0, 0, 0, 0, 0]],
        "kerning": [[63, 32, -0.01]]})";
    FontAtlas real;
    std::string error;
    ASSERT_TRUE(real.Load(settings.fontAtlas, settings.fontIndex, error)) << error;
    const auto withSize = [&](std::string text, int widthFactor = 1) {
        text.replace(text.find("WIDTH"), 5, std::to_string(real.Width() * widthFactor));
        text.replace(text.find("HEIGHT"), 6, std::to_string(real.Height()));
        return text;
    };
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = withSize(good);
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string index;  // empty: no file
        std::filesystem::path png;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"no index", "", settings.fontAtlas, "cannot be opened"},
        {"not JSON", "{glyphs", settings.fontAtlas, "not a valid font index"},
        {"no em size", replaced("\"emPixels\": 48", "\"emPixels\": 0"), settings.fontAtlas, "emPixels: expected"},
        {"negative padding", replaced("\"emPixels\": 48", "\"emPixels\": 48, \"padding\": -1"), settings.fontAtlas,
         "padding: expected a whole number"},
        {"padding in parts", replaced("\"emPixels\": 48", "\"emPixels\": 48, \"padding\": 2.5"), settings.fontAtlas,
         "padding: expected a whole number"},
        {"glyph outside", replaced("[63, 0.5, 0, 0, 10", "[63, 0.5, 99999, 0, 10"), settings.fontAtlas,
         "glyphs[0]: rectangle lies outside"},
        {"short glyph", replaced("[32, 0.3, 0, 0, 0, 0, 0, 0]", "[32, 0.3]"), settings.fontAtlas,
         "glyphs[1]: expected [codePoint"},
        {"no question mark", replaced("[63,", "[64,"), settings.fontAtlas, "no '?' glyph"},
        {"bad kerning", replaced("[63, 32, -0.01]", "[63, -0.01]"), settings.fontAtlas, "kerning[0]: expected"},
        {"picture of another size", withSize(good, 2), settings.fontAtlas, "width/height"},
        {"no picture", withSize(good), folder / "missing.png", "missing.png: cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path index = folder / "font.json";
        std::filesystem::remove(index);
        if (!c.index.empty()) std::ofstream(index) << c.index;
        FontAtlas font;
        EXPECT_FALSE(font.Load(c.png, index, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find(c.png == settings.fontAtlas ? "font.json" : "missing.png"), std::string::npos) << error;
        EXPECT_EQ(font.Find(U'?'), nullptr);
        EXPECT_EQ(font.Width(), 0);
    }
}

}  // namespace
