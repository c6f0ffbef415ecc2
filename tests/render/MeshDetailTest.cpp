// The level of detail chosen for a shape from the size it is drawn at: the coarsest whose cut strays
// within the budget, finer as the shape grows, the finest up close and for bad sizes.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "render/MeshDetail.h"
#include "render/PrimitiveMeshes.h"

namespace {

constexpr std::size_t kFinest = kMeshDetailLevels - 1;

// How far the level's cut strays for `shape` drawn at `pixelsPerUnit`.
float Stray(MeshShape shape, std::size_t level, float pixelsPerUnit) {
    const MeshDetail d = MeshDetailAt(level);
    if (shape == MeshShape::RoundedBox)
        return ChordStray(kRoundedBoxCornerRadius * pixelsPerUnit, 0.5f * Mathf::kPi / static_cast<float>(d.cornerSteps));
    return ChordStray(0.5f * pixelsPerUnit, 2 * Mathf::kPi / static_cast<float>(d.roundSegments));
}

TEST(MeshDetail, PicksTheCoarsestLevelWithinTheBudgetAndGrowsFinerWithSize) {
    for (MeshShape shape : {MeshShape::RoundedBox, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule}) {
        SCOPED_TRACE(std::string(EnumNames(shape)[static_cast<std::size_t>(shape)]));
        std::size_t before = 0;
        for (float pixels = 1; pixels < 4000; pixels *= 1.1f) {
            const std::size_t level = MeshDetailLevel(shape, pixels);
            ASSERT_GE(level, before) << "a bigger shape never gets a coarser mesh (" << pixels << " px)";
            before = level;
            if (level < kFinest) {
                EXPECT_LE(Stray(shape, level, pixels), kMaxStrayPixels) << pixels << " px";
            }
            if (level > 0) {
                EXPECT_GT(Stray(shape, level - 1, pixels), kMaxStrayPixels) << "a coarser one would do at " << pixels << " px";
            }
        }
        EXPECT_EQ(MeshDetailLevel(shape, 2), 0u) << "a speck gets the coarsest";
        EXPECT_EQ(MeshDetailLevel(shape, 4000), kFinest) << "a screenful gets the finest";
    }
}

TEST(MeshDetail, ShapesWithoutCurvesAndBadSizesGetTheFinest) {
    for (MeshShape shape : {MeshShape::Box, MeshShape::Quad}) EXPECT_EQ(MeshDetailLevel(shape, 2), kFinest);
    for (float bad : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_EQ(MeshDetailLevel(MeshShape::Sphere, bad), kFinest) << bad;
}

TEST(MeshDetail, ChordStrayIsTheSagittaOfTheArc) {
    EXPECT_NEAR(ChordStray(10, Mathf::kPi), 10, 1e-4f);  // a half circle's chord passes through the centre
    EXPECT_NEAR(ChordStray(10, Mathf::kPi / 2), 10 * (1 - std::sqrt(0.5f)), 1e-4f);
    EXPECT_NEAR(ChordStray(10, 0), 0, 1e-6f);
}

}  // namespace
