// TextOutline - the rim round outlined text in terms of the font's distance field: a width in screen
// pixels becomes the field value where the rim ends. The field reaches `padding` atlas pixels out from
// each glyph's edge (0.5 there, 0 at its end), so a rim can be at most about that wide.
#pragma once

#include "render/FontAtlas.h"

// The widest rim, in screen pixels, that the field holds at `fontSize` (em pixels on screen): one atlas
// pixel short of its end, which keeps the rim's soft outer edge inside. 0 when the atlas gives no padding.
float WidestTextOutline(const FontAtlas& font, float fontSize);

// The field value where a rim `outlinePixels` wide ends, at `fontSize`; `outlinePixels` is first limited
// to WidestTextOutline. 0.5 (the glyph's own edge: no rim) when the atlas gives no padding.
float TextOutlineEdge(const FontAtlas& font, float fontSize, float outlinePixels);
