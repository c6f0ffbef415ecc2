// TextLayout - places the glyphs of a label in its rectangle: lines broken at '\n' and, where a line
// would be wider than the rectangle, between words; each line aligned left, centred or right, and the
// block of lines at the top, middle or bottom. Text that does not fit runs over the edges.
#pragma once

#include <string_view>
#include <vector>

#include "platform/ui/PixelRect.h"
#include "platform/ui/TextAlignment.h"
#include "render/FontAtlas.h"

struct TextQuad {
    PixelRect rect;                     // screen pixels, origin lower left
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the top edge of the rect
};

// `fontSize` is the em size in pixels. Each quad holds its glyph's ink and the distance field `outlinePixels`
// beyond it (for a rim drawn from the field), then a few pixels for the soft edge.
std::vector<TextQuad> LayoutText(const FontAtlas& font, std::string_view utf8, PixelRect rect, TextAlignment alignment,
                                 float fontSize, float outlinePixels = 0);
