// The built-in shapes: unit sizes as MeshRenderer documents them, normals of unit length pointing out,
// triangles wound counter-clockwise seen from outside (so back-face culling keeps the visible side), and
// outline normals that push every point outward.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "render/PrimitiveMeshes.h"

namespace {

struct ShapeCase {
    MeshShape shape;
    Vec3 min, max;
};

class PrimitiveMeshes : public testing::TestWithParam<ShapeCase> {};

void CheckShape(const ShapeCase& c, const MeshData& mesh);

// At every level of detail.
TEST_P(PrimitiveMeshes, HaveTheirUnitSizeAndFaceOutward) {
    const ShapeCase c = GetParam();
    for (std::size_t level = 0; level < kMeshDetailLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        CheckShape(c, MakePrimitiveMesh(c.shape, MeshDetailAt(level)));
    }
}

void CheckShape(const ShapeCase& c, const MeshData& mesh) {
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : mesh.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        ASSERT_NEAR(v.normal.Length(), 1, 1e-4f);
        // Every shape is convex around its centre; a quad's normal faces -z, toward the camera.
        if (c.shape == MeshShape::Quad) {
            ASSERT_EQ(v.normal, (Vec3{0, 0, -1}));
        } else {
            ASSERT_GT(Dot(v.normal, v.position), 0) << "normal points out at " << v.position.x << ", " << v.position.y;
        }
        ASSERT_GE(v.outlineNormal.Length(), 0.999f);
        ASSERT_LE(v.outlineNormal.Length(), std::sqrt(3.0f) + 1e-4f);
        if (c.shape != MeshShape::Quad) {
            ASSERT_GT(Dot(v.outlineNormal, v.normal), 0);
        }
        ASSERT_GE(v.uv.x, 0);
        ASSERT_LE(v.uv.x, 1);
    }
    for (auto [got, want] : {std::pair{lo, c.min}, std::pair{hi, c.max}}) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }

    // With y up and z into the screen, a triangle seen counter-clockwise has cross(b - a, c - a) toward the
    // viewer, against the outward normal.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                         &d = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 facing = Cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(facing.Length(), 0) << "triangle " << i / 3 << " has no area";
        ASSERT_LT(Dot(facing, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3 << " winds clockwise";
    }
}

TEST(PrimitiveMeshDetail, CoarserLevelsHaveFewerTrianglesAndTheFinestIsTheDefault) {
    for (MeshShape shape : {MeshShape::RoundedBox, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule}) {
        SCOPED_TRACE(std::string(EnumNames(shape)[static_cast<std::size_t>(shape)]));
        EXPECT_EQ(MakePrimitiveMesh(shape, MeshDetailAt(kMeshDetailLevels - 1)).indices, MakePrimitiveMesh(shape).indices);
        std::size_t before = 0;
        for (std::size_t level = 0; level < kMeshDetailLevels; ++level) {
            const std::size_t triangles = MakePrimitiveMesh(shape, MeshDetailAt(level)).indices.size() / 3;
            EXPECT_GE(triangles, before) << "level " << level;
            before = triangles;
        }
        const std::size_t coarsest = MakePrimitiveMesh(shape, MeshDetailAt(0)).indices.size() / 3;
        EXPECT_LE(coarsest * 4, before) << "the coarsest level has at most a quarter of the finest's triangles";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshes,
                         testing::Values(ShapeCase{MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{MeshShape::RoundedBox, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{MeshShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                         ShapeCase{MeshShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                         ShapeCase{MeshShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
                         [](const testing::TestParamInfo<ShapeCase>& shapeCase) {
                             const MeshShape shape = shapeCase.param.shape;
                             return std::string(EnumNames(shape)[static_cast<std::size_t>(shape)]);
                         });

TEST(PrimitiveMeshOutline, GrowsABoxEvenlyOffEveryFace) {
    // At a corner the outline normal is the sum of the three face normals, so the hull clears each face
    // by the full width rather than by width / sqrt(3).
    for (const MeshVertex& v : MakePrimitiveMesh(MeshShape::Box).vertices) {
        EXPECT_NEAR(std::abs(v.outlineNormal.x), 1, 1e-5f);
        EXPECT_NEAR(std::abs(v.outlineNormal.y), 1, 1e-5f);
        EXPECT_NEAR(std::abs(v.outlineNormal.z), 1, 1e-5f);
    }
}

}  // namespace
