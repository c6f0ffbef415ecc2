// TextLayout - line breaking, then placement of each line's glyphs from its baseline.
#include "render/TextLayout.h"

#include <algorithm>

#include "render/Utf8.h"

namespace {
struct Line {
    std::size_t begin, end;  // code point range, trailing spaces excluded
};

enum class Horizontal { Left, Center, Right };
enum class Vertical { Upper, Middle, Lower };

Horizontal HorizontalOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter: return Horizontal::Center;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight: return Horizontal::Right;
        default: return Horizontal::Left;
    }
}

Vertical VerticalOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight: return Vertical::Middle;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight: return Vertical::Lower;
        default: return Vertical::Upper;
    }
}

// Width in em of text[begin, end), with kerning.
float Measure(const FontAtlas& font, const std::u32string& text, std::size_t begin, std::size_t end) {
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (const FontGlyph* g = font.Find(text[i])) width += g->advance;
        if (i > begin) width += font.Kerning(text[i - 1], text[i]);
    }
    return width;
}

std::size_t TrimEnd(const std::u32string& text, std::size_t begin, std::size_t end) {
    while (end > begin && text[end - 1] == U' ') --end;
    return end;
}

std::vector<Line> BreakLines(const FontAtlas& font, const std::u32string& text, float maxWidthEm) {
    std::vector<Line> lines;
    std::size_t paragraph = 0;
    while (paragraph <= text.size()) {
        std::size_t stop = text.find(U'\n', paragraph);
        if (stop == std::u32string::npos) stop = text.size();
        std::size_t lineStart = paragraph;
        std::size_t i = paragraph;
        while (i < stop) {
            // The next word, with the spaces in front of it.
            std::size_t wordEnd = i;
            while (wordEnd < stop && text[wordEnd] == U' ') ++wordEnd;
            while (wordEnd < stop && text[wordEnd] != U' ') ++wordEnd;
            const bool lineHasWords = TrimEnd(text, lineStart, i) > lineStart;
            if (lineHasWords && Measure(font, text, lineStart, wordEnd) > maxWidthEm) {
                lines.push_back({lineStart, TrimEnd(text, lineStart, i)});
                while (i < stop && text[i] == U' ') ++i;
                lineStart = i;
                continue;
            }
            i = wordEnd;
        }
        lines.push_back({lineStart, TrimEnd(text, lineStart, stop)});
        paragraph = stop + 1;
    }
    return lines;
}

// Atlas pixels to cut off each side of a glyph's quad at `fontSize`. The distance field's padding
// round the ink shows nothing further out than the outline's soft edge (about a pixel on screen, more
// where mipmaps blur a small text): three screen pixels of it and one texel for filtering are kept, so
// the cut changes no pixel. Large text then shades far fewer empty fragments. An outline keeps its width too.
float PaddingToCut(const FontAtlas& font, float fontSize, float outlinePixels) {
    if (font.Padding() <= 0 || font.EmPixels() <= 0) return 0;
    constexpr float kKeptScreenPixels = 3, kKeptTexels = 1;
    const float texelsPerPixel = static_cast<float>(font.EmPixels()) / fontSize;
    return std::max(0.0f, static_cast<float>(font.Padding()) -
                              (kKeptScreenPixels + std::max(0.0f, outlinePixels)) * texelsPerPixel - kKeptTexels);
}
}  // namespace

std::vector<TextQuad> LayoutText(const FontAtlas& font, std::string_view utf8, PixelRect rect, TextAlignment alignment,
                                 float fontSize, float outlinePixels) {
    std::vector<TextQuad> quads;
    if (fontSize <= 0 || utf8.empty()) return quads;
    const std::u32string text = DecodeUtf8(utf8);
    const std::vector<Line> lines = BreakLines(font, text, rect.width / fontSize);

    const float lineHeight = font.LineHeight() * fontSize;
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + (font.Ascent() - font.Descent()) * fontSize;
    float blockTop = rect.y + rect.height;
    switch (VerticalOf(alignment)) {
        case Vertical::Upper: break;
        case Vertical::Middle: blockTop = rect.y + (rect.height + blockHeight) / 2; break;
        case Vertical::Lower: blockTop = rect.y + blockHeight; break;
    }

    const float paddingCut = PaddingToCut(font, fontSize, outlinePixels);

    float baseline = blockTop - font.Ascent() * fontSize;
    for (const Line& line : lines) {
        const float width = Measure(font, text, line.begin, line.end) * fontSize;
        float pen = rect.x;
        switch (HorizontalOf(alignment)) {
            case Horizontal::Left: break;
            case Horizontal::Center: pen = rect.x + (rect.width - width) / 2; break;
            case Horizontal::Right: pen = rect.x + rect.width - width; break;
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) pen += font.Kerning(text[i - 1], text[i]) * fontSize;
            const FontGlyph* g = font.Find(text[i]);
            if (!g) continue;
            if (g->visible) {
                // A rectangle too small to hold the padding on both sides (a hand-made atlas) is kept whole.
                const float texelsWide = (g->u1 - g->u0) * static_cast<float>(font.Width());
                const float texelsHigh = (g->v1 - g->v0) * static_cast<float>(font.Height());
                const float cut = 2 * paddingCut < std::min(texelsWide, texelsHigh) ? paddingCut : 0;
                const float cutPixels = cut > 0 ? cut / static_cast<float>(font.EmPixels()) * fontSize : 0;
                const float cutU = cut > 0 ? cut / static_cast<float>(font.Width()) : 0;
                const float cutV = cut > 0 ? cut / static_cast<float>(font.Height()) : 0;
                TextQuad q;
                q.rect = {pen + g->left * fontSize + cutPixels, baseline + g->bottom * fontSize + cutPixels,
                          (g->right - g->left) * fontSize - 2 * cutPixels, (g->top - g->bottom) * fontSize - 2 * cutPixels};
                q.u0 = g->u0 + cutU, q.v0 = g->v0 + cutV, q.u1 = g->u1 - cutU, q.v1 = g->v1 - cutV;
                quads.push_back(q);
            }
            pen += g->advance * fontSize;
        }
        baseline -= lineHeight;
    }
    return quads;
}
