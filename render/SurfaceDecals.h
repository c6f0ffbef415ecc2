// SurfaceDecals - a material's glyph or picture laid on the front (-z) face of its shape, the face a
// camera looking along +z sees: a tile's letter, a card's picture. The decal keeps its own proportions
// whatever the object's scale and sits a hair in front of the face.
#pragma once

#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/visual/MeshRenderer.h"
#include "render/FontAtlas.h"
#include "render/PictureAtlas.h"
#include "render/SpriteBatch.h"

// A glyph of ~0.75 of the face's smaller side, centred, in `color`.
void AddGlyphDecal(SpriteBatch& batch, const Mat4& model, MeshShape shape, const FontGlyph& glyph, Rgba color);
// A square picture filling 0.8 of the face's smaller side.
void AddPictureDecal(SpriteBatch& batch, const Mat4& model, MeshShape shape, AtlasUv uv, Rgba color);
// Dark text on light colours, white on dark ones (with the colour's alpha).
Rgba GlyphColorOn(Rgba surface);
