// GpuMesh - a MeshData uploaded once into a vertex array with its vertex and index buffers.
#pragma once

#include "render/GlObject.h"
#include "render/GlState.h"
#include "render/MeshData.h"

class GpuMesh {
public:
    // Attribute locations the mesh shader declares.
    static constexpr GLuint kPosition = 0, kNormal = 1, kOutlineNormal = 2, kUv = 3;

    explicit GpuMesh(const MeshData& mesh);

    // Draws every triangle with the program in use.
    void Draw(GlState& gl) const;

    // The box the positions lie in, and the longest outline normal (how far the hull may grow, in
    // outline widths).
    Vec3 Lower() const { return lower_; }
    Vec3 Upper() const { return upper_; }
    float OutlineReach() const { return outlineReach_; }

private:
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
    Vec3 lower_, upper_;
    float outlineReach_ = 0;
};
