// TextOutline - screen pixels to distance-field values, from the atlas's glyph size and padding.
#include "render/TextOutline.h"

#include <algorithm>

namespace {
// Atlas pixels per screen pixel at `fontSize`.
float TexelsPerPixel(const FontAtlas& font, float fontSize) { return static_cast<float>(font.EmPixels()) / fontSize; }
}  // namespace

float WidestTextOutline(const FontAtlas& font, float fontSize) {
    if (font.Padding() <= 1 || font.EmPixels() <= 0 || fontSize <= 0) return 0;
    return static_cast<float>(font.Padding() - 1) / TexelsPerPixel(font, fontSize);
}

float TextOutlineEdge(const FontAtlas& font, float fontSize, float outlinePixels) {
    const float width = std::clamp(outlinePixels, 0.0f, WidestTextOutline(font, fontSize));
    if (width <= 0) return 0.5f;
    // The baked field falls from 0.5 at the edge to 0 at `padding` atlas pixels out, evenly.
    const float perTexel = 0.5f / static_cast<float>(font.Padding());
    return 0.5f - width * TexelsPerPixel(font, fontSize) * perTexel;
}
