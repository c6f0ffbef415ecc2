// MeshData - triangles of a shape on the CPU: positions, lighting normals, outline normals and texture
// coordinates, with indices in counter-clockwise order as seen from outside.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"

struct MeshVertex {
    Vec3 position;
    Vec3 normal;         // for lighting: split at hard edges
    Vec3 outlineNormal;  // for the outline hull: the same at every copy of a position, so the hull has no
                         // cracks; longer than 1 at corners, to clear every face there by the full width
    Vec2 uv;             // (0, 0) lower left, (1, 1) upper right of the face the camera sees
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};
