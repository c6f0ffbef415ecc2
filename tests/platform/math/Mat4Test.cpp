// Mat4Test - placement matrices agree with quaternion turns, and inverses undo them.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/Mat4.h"
#include "support/ExpectNear.h"

namespace {

// Checks a matrix built from position, turn and scale against the same steps done with a
// quaternion, then takes points through a matrix and back by both inverses. Singular and
// perspective matrices cover the limits.
TEST(Mat4Placement, TrsScalesThenTurnsThenMoves) {
    const Vec3 t{1, -2, 3}, s{2, 3, 0.5f};
    const Quat q = Quat::Euler(20, 130, -40);
    const Mat4 m = Mat4::TRS(t, q, s);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-4, 0.5f, 7}}) {
        ExpectNear(m.MultiplyPoint(p), t + q * Scale(s, p), "point");
        // A vector is scaled and turned but not moved, so t is left out here.
        ExpectNear(m.MultiplyVector(p), q * Scale(s, p), "vector");
        ExpectNear(m.AffineInverse().MultiplyPoint(m.MultiplyPoint(p)), p, "affine inverse");
        ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, "general inverse");
    }
    // The rightmost factor acts first, so scaling stands last in the product.
    ExpectNear((Mat4::Translation(t) * Mat4::Rotation(q) * Mat4::Scaling(s)).MultiplyPoint({1, 1, 1}),
               m.MultiplyPoint({1, 1, 1}), "product of the parts");
}

TEST(Mat4Placement, SingularMatricesInvertToTheIdentity) {
    const Mat4 flat = Mat4::Scaling({1, 0, 1});
    // The zero y scale loses a coordinate, so no inverse exists and the point comes back
    // unchanged.
    ExpectNear(flat.AffineInverse().MultiplyPoint({1, 2, 3}), {1, 2, 3}, "affine");
    ExpectNear(flat.Inverse().MultiplyPoint({1, 2, 3}), {1, 2, 3}, "general");
}

TEST(Mat4Placement, PerspectiveMapsNearAndFarToTheDepthEnds) {
    const Mat4 p = Mat4::Perspective(60, 9.0f / 16, 0.5f, 100);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1, 1e-4f);
    // A point on the top edge of the view at distance d is at y = d * tan(30 degrees).
    EXPECT_NEAR(p.MultiplyPoint({0, 10 * std::tan(0.5235988f), 10}).y, 1, 1e-4f);
    // A perspective matrix is not affine, so only the general inverse is tried.
    ExpectNear(p.Inverse().MultiplyPoint(p.MultiplyPoint({1, 2, 30})), {1, 2, 30}, "inverse");
}

}  // namespace
