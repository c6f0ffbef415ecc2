// SpriteBatch - quads and lines gathered on the CPU and drawn in one call each with the sprite shader:
// interface images and text, glyphs and pictures on shapes, particles, debug lines. Each vertex says how
// its quad is coloured, so pictures, text and flat colours share one draw.
#pragma once

#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"
#include "render/GlObject.h"

enum class SpriteMode { Flat = 0, Picture = 1, Glyph = 2, SoftDisc = 3 };

struct SpriteUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // at the upper-left and lower-right corners
};

class SpriteBatch {
public:
    // Attribute locations the sprite shader declares.
    static constexpr GLuint kPosition = 0, kUv = 1, kColor = 2, kMode = 3;

    SpriteBatch();

    // A quad from its corners, counter-clockwise from the lower left; `color` has straight alpha.
    void AddQuad(const Vec3 (&corners)[4], SpriteUv uv, Rgba color, SpriteMode mode);
    void AddLine(Vec3 from, Vec3 to, Rgba color);
    bool IsEmpty() const { return quads_.empty() && lines_.empty(); }

    // Draws what was added (quads, then lines) with the sprite program in use, then forgets it.
    void Draw(GLint viewProjectionLocation, const Mat4& viewProjection);

private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Rgba color;  // premultiplied
        float mode;
    };

    void Upload(const std::vector<Vertex>& vertices);

    std::vector<Vertex> quads_;  // six vertices a quad
    std::vector<Vertex> lines_;
    GlVertexArray vertexArray_;
    GlBuffer buffer_;
    std::size_t capacity_ = 0;  // bytes of buffer_
};
