// ImageResize - scales premultiplied pictures by area averaging and turns them into straight alpha.
//
// Filtering has to average premultiplied colour: averaging straight colour lets the invisible colour of
// transparent pixels bleed into the edges. PNG stores straight alpha, so the result is converted back.
#pragma once

#include "tools/atlas/RgbaImage.h"

// `source` (premultiplied) scaled to width x height; each target pixel averages the source area it covers.
RgbaImage ResizePremultiplied(const RgbaImage& source, int width, int height);

// Premultiplied pixels to straight alpha; a fully transparent pixel becomes all zero.
RgbaImage ToStraightAlpha(const RgbaImage& premultiplied);

// `source` scaled, keeping its aspect, to fit a cell x cell square less `padding` on every side, and
// centred in it; the padding stays transparent so a filtered atlas lookup never reads a neighbour.
RgbaImage FitToCell(const RgbaImage& premultiplied, int cell, int padding);
