// SpriteBatch - vertex gathering and a streamed vertex buffer that grows as needed.
#include "render/SpriteBatch.h"

#include <cstddef>

#include "render/GlProgram.h"

// The vertex array remembers buffer_ and the attribute layout, so this is done once. Upload may
// later give the buffer new storage, but its name stays the same and the layout holds.
SpriteBatch::SpriteBatch() : vertexArray_(GlVertexArray::Generate()), buffer_(GlBuffer::Generate()) {
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(kPosition, 3, offsetof(Vertex, position));
    attribute(kUv, 2, offsetof(Vertex, uv));
    attribute(kColor, 4, offsetof(Vertex, color));
    attribute(kOutlineColor, 4, offsetof(Vertex, outlineColor));
    attribute(kOutlineEdge, 1, offsetof(Vertex, outlineEdge));
    glBindVertexArray(0);
}

void SpriteBatch::AddQuad(const Vec3 (&corners)[4], SpriteUv uv, Rgba color, SpriteMode mode, SpriteOutline outline) {
    const Vertex common{{}, {}, color.Premultiplied(), outline.color.Premultiplied(), outline.edge};
    auto corner = [&](int i, float u, float v) {
        Vertex vertex = common;
        vertex.position = corners[i];
        vertex.uv = {u, v};
        return vertex;
    };
    // v0 belongs to the top edge, so the lower corners take v1.
    const Vertex lowerLeft = corner(0, uv.u0, uv.v1), lowerRight = corner(1, uv.u1, uv.v1),
                 upperRight = corner(2, uv.u1, uv.v0), upperLeft = corner(3, uv.u0, uv.v0);
    // Only the last run can grow. Flat, Glyph, Flat makes three runs, because joining the two Flat
    // ones would change which quad is drawn on top.
    if (runs_.empty() || runs_.back().mode != mode) runs_.push_back({mode, quads_.size(), 0});
    runs_.back().count += 6;
    // Two triangles, corners 0-1-2 and 0-2-3, both keeping the winding of the corners passed in.
    quads_.insert(quads_.end(), {lowerLeft, lowerRight, upperRight, lowerLeft, upperRight, upperLeft});
}

void SpriteBatch::AddLine(Vec3 from, Vec3 to, Rgba color) {
    const Rgba c = color.Premultiplied();
    lines_.push_back({from, {}, c, Rgba::Clear(), 0.5f});
    lines_.push_back({to, {}, c, Rgba::Clear(), 0.5f});
}

void SpriteBatch::Draw(const ProgramFor& programFor, const Mat4& viewProjection, GlState& gl) {
    if (IsEmpty()) return;
    // A uniform belongs to its program, so each program needs the matrix once per Draw, however
    // many runs use it. The flags start afresh on each call because the matrix may differ.
    std::array<bool, kSpriteModeCount> projected{};
    auto use = [&](SpriteMode mode) {
        const SpriteProgram* program = programFor(mode);
        if (!program) return false;
        const auto m = static_cast<std::size_t>(mode);
        gl.UseProgram(program->name);
        if (!projected[m]) SetUniform(program->viewProjection, viewProjection);
        projected[m] = true;
        return true;
    };
    gl.BindVertexArray(vertexArray_.Name());
    if (!quads_.empty()) {
        Upload(quads_);
        for (const Run& run : runs_)
            if (use(run.mode)) glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    // Lines share buffer_ with the quads and overwrite it from offset 0, so their upload has to
    // wait until the quad draws are issued.
    if (!lines_.empty() && use(SpriteMode::Flat)) {
        Upload(lines_);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size()));
    }
    // Everything is dropped even when a mode had no program, so skipped runs do not turn up in the
    // next Draw.
    quads_.clear();
    runs_.clear();
    lines_.clear();
}

void SpriteBatch::Upload(const std::vector<Vertex>& vertices) {
    const std::size_t bytes = vertices.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    // Growing to twice the need spares later reallocations: 1000 bytes reserve 2000, and uploads
    // up to that size reuse the storage. The null data only reserves space; the call below fills
    // it.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}
