// GpuMesh - a MeshData uploaded once into a vertex array with its vertex and index buffers.
#pragma once

#include "render/GlObject.h"
#include "render/MeshData.h"

class GpuMesh {
public:
    // Attribute locations the mesh shader declares.
    static constexpr GLuint kPosition = 0, kNormal = 1, kOutlineNormal = 2, kUv = 3;

    explicit GpuMesh(const MeshData& mesh);

    // Draws every triangle with the program in use.
    void Draw() const;

private:
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
};
