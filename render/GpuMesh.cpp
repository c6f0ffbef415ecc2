// GpuMesh - upload of interleaved vertices and the vertex layout.
#include "render/GpuMesh.h"

#include <algorithm>
#include <cstddef>

// Uploads a mesh once, records its layout in a vertex array and measures it on the CPU. The
// constructor fills both buffers while its vertex array is bound, so Draw only has to bind that
// array and issue one indexed call. Bounds and outline reach are taken here because the MeshData
// is not kept.
GpuMesh::GpuMesh(const MeshData& mesh)
    : vertexArray_(GlVertexArray::Generate()),
      vertices_(GlBuffer::Generate()),
      indices_(GlBuffer::Generate()),
      indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    // Made in the middle of a frame, when a shape is first drawn: the vertex array bound before is bound
    // again after (GlState remembers it).
    GLint previous = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous);
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array stores this binding, so it must be made while that array is bound; Draw
    // then finds the indices without binding them.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(kPosition, 3, offsetof(MeshVertex, position));
    attribute(kNormal, 3, offsetof(MeshVertex, normal));
    attribute(kOutlineNormal, 3, offsetof(MeshVertex, outlineNormal));
    attribute(kUv, 2, offsetof(MeshVertex, uv));
    glBindVertexArray(static_cast<GLuint>(previous));

    // Starting from a real vertex keeps the origin out of the box: positions with x from 2 to 5
    // give 2 and 5, not 0 and 5.
    if (!mesh.vertices.empty()) lower_ = upper_ = mesh.vertices.front().position;
    for (const MeshVertex& v : mesh.vertices) {
        lower_ = {std::min(lower_.x, v.position.x), std::min(lower_.y, v.position.y), std::min(lower_.z, v.position.z)};
        upper_ = {std::max(upper_.x, v.position.x), std::max(upper_.y, v.position.y), std::max(upper_.z, v.position.z)};
        outlineReach_ = std::max(outlineReach_, v.outlineNormal.Length());
    }
}

void GpuMesh::Draw(GlState& gl) const {
    gl.BindVertexArray(vertexArray_.Name());
    // With an index buffer bound, the null pointer means byte offset 0 into it.
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}
