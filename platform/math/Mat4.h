// Mat4 - a 4x4 matrix, column-major, for placements (translation, rotation, scale) and projections.
#pragma once

#include <array>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

struct Mat4 {
    // m[column][row]
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Rotation(const Quat& q);
    static Mat4 Scaling(Vec3 s);
    // Translation * Rotation * Scale.
    static Mat4 TRS(Vec3 t, const Quat& q, Vec3 s);
    // Left-handed perspective looking down +z, depth mapped to -1..1.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);

    float& At(int row, int col) { return m[col][row]; }
    float At(int row, int col) const { return m[col][row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;       // with the perspective divide
    Vec3 MultiplyPoint3x4(Vec3 p) const;    // affine only
    Vec3 MultiplyVector(Vec3 v) const;
    // Inverse of an affine matrix (last row 0 0 0 1); a singular one gives the identity.
    Mat4 AffineInverse() const;
    // General inverse; a singular matrix gives the identity.
    Mat4 Inverse() const;
};
