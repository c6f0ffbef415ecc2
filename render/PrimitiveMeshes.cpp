// PrimitiveMeshes - grids of vertices bent into each shape, then wound and given outline normals.
#include "render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/math/Mathf.h"

namespace {
constexpr float kCornerRadius = kRoundedBoxCornerRadius;

// A grid of (columns + 1) x (rows + 1) vertices, made by `at(column, row)`, becomes two triangles per cell.
template <class VertexAt>
void AddGrid(MeshData& mesh, int columns, int rows, VertexAt at) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) mesh.vertices.push_back(at(column, row));
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(column);
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + stride + 1, a, a + stride + 1, a + stride});
        }
}

// Drops triangles without area (grid cells at the poles) and turns every triangle so that it winds
// counter-clockwise seen from outside. With y up and z into the screen, a triangle a-b-c that the
// viewer sees counter-clockwise has cross(b - a, c - a) pointing at the viewer, against the normal.
void OrientTriangles(MeshData& mesh) {
    std::vector<std::uint32_t> kept;
    kept.reserve(mesh.indices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const Vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
        const Vec3 facing = Cross(pb - pa, pc - pa);
        if (facing.SqrLength() < 1e-12f) continue;
        const Vec3 outward = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
        if (Dot(facing, outward) > 0) std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
    }
    mesh.indices = std::move(kept);
}

// Every copy of a position gets the sum of the different normals met there as its outline normal. Where
// faces meet at right angles (a box's corner, a cylinder's rim) that sum moves the point by the outline's
// width off every face, so the hull is the shape grown evenly; on smooth parts it is the unit normal.
void SumOutlineNormals(MeshData& mesh) {
    auto key = [](Vec3 p) {
        return std::tuple{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::tuple<long, long, long>, std::vector<Vec3>> normals;
    for (const MeshVertex& v : mesh.vertices) {
        std::vector<Vec3>& seen = normals[key(v.position)];
        if (std::none_of(seen.begin(), seen.end(), [&](Vec3 n) { return Dot(n, v.normal) > 0.999f; }))
            seen.push_back(v.normal);
    }
    for (MeshVertex& v : mesh.vertices) {
        v.outlineNormal = {};
        for (Vec3 n : normals[key(v.position)]) v.outlineNormal += n;
    }
}

// One face of a unit cube: `normal` outward, `right` and `up` as seen from outside.
void AddCubeFace(MeshData& mesh, Vec3 normal, Vec3 right, Vec3 up, const std::vector<float>& cuts, bool rounded) {
    const int steps = static_cast<int>(cuts.size()) - 1;
    AddGrid(mesh, steps, steps, [&](int column, int row) {
        const float s = cuts[static_cast<std::size_t>(column)], t = cuts[static_cast<std::size_t>(row)];
        MeshVertex v;
        v.position = normal * 0.5f + right * s + up * t;
        v.normal = normal;
        v.uv = {s + 0.5f, t + 0.5f};
        if (rounded) {
            // Pull the point onto a box shrunk by the radius, then out again by the radius along the way it came.
            const float limit = 0.5f - kCornerRadius;
            const Vec3 inner{std::clamp(v.position.x, -limit, limit), std::clamp(v.position.y, -limit, limit),
                             std::clamp(v.position.z, -limit, limit)};
            v.normal = (v.position - inner).Normalized();
            v.position = inner + v.normal * kCornerRadius;
        }
        return v;
    });
}

void AddCube(MeshData& mesh, bool rounded, int cornerSteps) {
    std::vector<float> cuts{-0.5f, 0.5f};
    if (rounded) {
        cuts.clear();
        const auto steps = static_cast<float>(cornerSteps);
        for (int k = 0; k <= cornerSteps; ++k) cuts.push_back(-0.5f + kCornerRadius * static_cast<float>(k) / steps);
        for (int k = 0; k <= cornerSteps; ++k)
            cuts.push_back(0.5f - kCornerRadius + kCornerRadius * static_cast<float>(k) / steps);
    }
    const Vec3 x = Vec3::Right(), y = Vec3::Up(), z = Vec3::Forward();
    AddCubeFace(mesh, -z, x, y, cuts, rounded);   // the face the camera sees
    AddCubeFace(mesh, z, -x, y, cuts, rounded);
    AddCubeFace(mesh, x, z, y, cuts, rounded);
    AddCubeFace(mesh, -x, -z, y, cuts, rounded);
    AddCubeFace(mesh, y, x, z, cuts, rounded);
    AddCubeFace(mesh, -y, x, -z, cuts, rounded);
}

// A surface of revolution about y: `profile(row)` gives (radius, height, normal's radial part, normal's y)
// for each of `rows` + 1 rings, from the top down.
template <class Profile>
void AddRevolved(MeshData& mesh, int segments, int rows, Profile profile) {
    AddGrid(mesh, segments, rows, [&](int column, int row) {
        const float angle = 2 * Mathf::kPi * static_cast<float>(column) / static_cast<float>(segments);
        // Starting at -z, so the seam is at the back and u runs left to right across the front.
        const float cx = -std::sin(angle), cz = -std::cos(angle);
        const auto [radius, height, radial, vertical] = profile(row);
        MeshVertex v;
        v.position = {cx * radius, height, cz * radius};
        v.normal = Vec3{cx * radial, vertical, cz * radial}.Normalized();
        v.uv = {1 - static_cast<float>(column) / static_cast<float>(segments),
                1 - static_cast<float>(row) / static_cast<float>(rows)};
        return v;
    });
}

void AddDisc(MeshData& mesh, int segments, float height, float facing) {
    AddGrid(mesh, segments, 1, [&](int column, int row) {
        const float angle = 2 * Mathf::kPi * static_cast<float>(column) / static_cast<float>(segments);
        const float radius = row == 0 ? 0.0f : 0.5f;
        MeshVertex v;
        v.position = {std::cos(angle) * radius, height, std::sin(angle) * radius};
        v.normal = {0, facing, 0};
        v.uv = {0.5f + v.position.x, 0.5f + v.position.z};
        return v;
    });
}

struct Ring {
    float radius, height, radial, vertical;
};

Ring SphereRing(float polar, float centreHeight) {
    return {0.5f * std::sin(polar), centreHeight + 0.5f * std::cos(polar), std::sin(polar), std::cos(polar)};
}

// Rings from pole to pole: half the segments, so that the cells are about square at the equator.
void AddSphere(MeshData& mesh, int segments) {
    const int rings = segments / 2;
    AddRevolved(mesh, segments, rings, [rings](int row) {
        const Ring r = SphereRing(Mathf::kPi * static_cast<float>(row) / static_cast<float>(rings), 0);
        return std::tuple{r.radius, r.height, r.radial, r.vertical};
    });
}

void AddCylinder(MeshData& mesh, int segments) {
    AddRevolved(mesh, segments, 1, [](int row) { return std::tuple{0.5f, row == 0 ? 1.0f : -1.0f, 1.0f, 0.0f}; });
    AddDisc(mesh, segments, 1, 1);
    AddDisc(mesh, segments, -1, -1);
}

void AddCapsule(MeshData& mesh, int segments) {
    // Top half sphere (rows 0..half, centre at y = 0.5), then the bottom one (centre at y = -0.5); the
    // cell between the two equators is the straight side.
    const int rings = segments / 2, half = rings / 2;
    AddRevolved(mesh, segments, 2 * half + 1, [rings, half](int row) {
        const bool top = row <= half;
        const int ring = top ? row : row - 1;
        const Ring r = SphereRing(Mathf::kPi * static_cast<float>(ring) / static_cast<float>(rings), top ? 0.5f : -0.5f);
        return std::tuple{r.radius, r.height, r.radial, r.vertical};
    });
}

void AddQuad(MeshData& mesh) {
    AddGrid(mesh, 1, 1, [](int column, int row) {
        MeshVertex v;
        v.position = {static_cast<float>(column) - 0.5f, static_cast<float>(row) - 0.5f, 0};
        v.normal = -Vec3::Forward();
        v.uv = {static_cast<float>(column), static_cast<float>(row)};
        return v;
    });
}
}  // namespace

MeshData MakePrimitiveMesh(MeshShape shape, MeshDetail detail) {
    MeshData mesh;
    switch (shape) {
        case MeshShape::Box: AddCube(mesh, false, 1); break;
        case MeshShape::RoundedBox: AddCube(mesh, true, detail.cornerSteps); break;
        case MeshShape::Sphere: AddSphere(mesh, detail.roundSegments); break;
        case MeshShape::Cylinder: AddCylinder(mesh, detail.roundSegments); break;
        case MeshShape::Capsule: AddCapsule(mesh, detail.roundSegments); break;
        case MeshShape::Quad: AddQuad(mesh); break;
    }
    OrientTriangles(mesh);
    SumOutlineNormals(mesh);
    if (shape == MeshShape::Quad) {
        // A flat quad has no thickness to grow a hull from: its outline grows outward within its plane.
        for (MeshVertex& v : mesh.vertices) v.outlineNormal = {2 * v.position.x, 2 * v.position.y, 0};
    }
    return mesh;
}
