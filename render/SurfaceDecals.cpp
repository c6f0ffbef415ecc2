// SurfaceDecals - placement on the front face in the shape's local units.
#include "render/SurfaceDecals.h"

#include <algorithm>

namespace {
constexpr float kGlyphEmPerFace = 0.75f;
constexpr float kPicturePerFace = 0.8f;
constexpr float kLift = 0.003f;  // world units in front of the face, against depth fighting

struct FrontFace {
    float width, height;  // local units
    float z;
};

FrontFace FrontFaceOf(MeshShape shape) {
    switch (shape) {
        case MeshShape::Cylinder:
        case MeshShape::Capsule: return {1, 2, -0.5f};
        case MeshShape::Quad: return {1, 1, 0};
        default: return {1, 1, -0.5f};
    }
}

float ColumnLength(const Mat4& m, int column) {
    return Vec3{m.m[column][0], m.m[column][1], m.m[column][2]}.Length();
}

// A quad on the front face: `lowerLeft`/`upperRight` are world-unit offsets from the face's centre along
// the object's right and up axes.
void AddFaceQuad(SpriteBatch& batch, const Mat4& model, MeshShape shape, Vec2 lowerLeft, Vec2 upperRight, SpriteUv uv,
                 Rgba color, SpriteMode mode) {
    const float sx = ColumnLength(model, 0), sy = ColumnLength(model, 1), sz = ColumnLength(model, 2);
    if (sx < 1e-6f || sy < 1e-6f) return;
    const float z = FrontFaceOf(shape).z - (sz > 1e-6f ? kLift / sz : 0.0f);
    const float x0 = lowerLeft.x / sx, x1 = upperRight.x / sx, y0 = lowerLeft.y / sy, y1 = upperRight.y / sy;
    const Vec3 corners[4] = {model.MultiplyPoint3x4({x0, y0, z}), model.MultiplyPoint3x4({x1, y0, z}),
                             model.MultiplyPoint3x4({x1, y1, z}), model.MultiplyPoint3x4({x0, y1, z})};
    batch.AddQuad(corners, uv, color, mode);
}

// The face's smaller side in world units.
float FaceSide(const Mat4& model, MeshShape shape) {
    const FrontFace face = FrontFaceOf(shape);
    return std::min(face.width * ColumnLength(model, 0), face.height * ColumnLength(model, 1));
}
}  // namespace

void AddGlyphDecal(SpriteBatch& batch, const Mat4& model, MeshShape shape, const FontGlyph& glyph, Rgba color) {
    if (!glyph.visible) return;
    const float em = kGlyphEmPerFace * FaceSide(model, shape);
    // The glyph's box (its ink with even padding round it) is centred, not its baseline.
    const float halfWidth = (glyph.right - glyph.left) * em / 2, halfHeight = (glyph.top - glyph.bottom) * em / 2;
    AddFaceQuad(batch, model, shape, {-halfWidth, -halfHeight}, {halfWidth, halfHeight},
                {glyph.u0, glyph.v0, glyph.u1, glyph.v1}, color, SpriteMode::Glyph);
}

void AddPictureDecal(SpriteBatch& batch, const Mat4& model, MeshShape shape, AtlasUv uv, Rgba color) {
    const float half = kPicturePerFace * FaceSide(model, shape) / 2;
    AddFaceQuad(batch, model, shape, {-half, -half}, {half, half}, {uv.u0, uv.v0, uv.u1, uv.v1}, color,
                SpriteMode::Picture);
}

Rgba GlyphColorOn(Rgba surface) {
    const float luminance = 0.299f * surface.r + 0.587f * surface.g + 0.114f * surface.b;
    return luminance > 0.55f ? Rgba{0.13f, 0.12f, 0.16f, surface.a} : Rgba{1, 1, 1, surface.a};
}
