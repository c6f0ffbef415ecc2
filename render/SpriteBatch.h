// SpriteBatch - quads and lines gathered on the CPU and drawn with the sprite programs: interface images
// and text, glyphs and pictures on shapes, particles, debug lines. Quads are drawn in the order they were
// added, one draw call for each run of quads coloured the same way (flat, picture, glyph, soft disc).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"
#include "render/GlObject.h"
#include "render/GlState.h"

enum class SpriteMode { Flat = 0, Picture = 1, Glyph = 2, SoftDisc = 3 };

inline constexpr std::size_t kSpriteModeCount = 4;

// A linked sprite program for one SpriteMode and the location of its u_viewProjection.
struct SpriteProgram {
    GLuint name = 0;
    GLint viewProjection = -1;
};

struct SpriteUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // at the upper-left and lower-right corners
};

// The rim of a glyph: its colour (straight alpha; clear, the default, for none) and the value of the
// glyph's distance field (0.5 on the glyph's edge, less outside it) at which the rim ends.
struct SpriteOutline {
    Rgba color = Rgba::Clear();
    float edge = 0.5f;
};

class SpriteBatch {
public:
    // Attribute locations the sprite shader declares.
    static constexpr GLuint kPosition = 0, kUv = 1, kColor = 2, kOutlineColor = 3, kOutlineEdge = 4;

    SpriteBatch();

    // A quad from its corners, counter-clockwise from the lower left; `color` has straight alpha.
    // `outline` is read by glyphs only.
    void AddQuad(const Vec3 (&corners)[4], SpriteUv uv, Rgba color, SpriteMode mode, SpriteOutline outline = {});
    void AddLine(Vec3 from, Vec3 to, Rgba color);
    bool IsEmpty() const { return quads_.empty() && lines_.empty(); }

    // The program of a mode, or nullptr when there is none (its runs are then left out).
    using ProgramFor = std::function<const SpriteProgram*(SpriteMode)>;

    // Draws what was added (quads, then lines), each run with the program of its mode, then forgets it.
    void Draw(const ProgramFor& programFor, const Mat4& viewProjection, GlState& gl);

private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Rgba color;  // premultiplied
        Rgba outlineColor = Rgba::Clear();  // premultiplied; read by the glyph program only
        float outlineEdge = 0.5f;
    };
    struct Run {
        SpriteMode mode;
        std::size_t first, count;  // vertices of quads_
    };

    void Upload(const std::vector<Vertex>& vertices);

    std::vector<Vertex> quads_;  // six vertices a quad
    std::vector<Run> runs_;      // quads_ cut where the mode changes
    std::vector<Vertex> lines_;
    GlVertexArray vertexArray_;
    GlBuffer buffer_;
    std::size_t capacity_ = 0;  // bytes of buffer_
};
