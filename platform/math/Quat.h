// Quat - a unit quaternion rotation, with look rotation, angle-axis and Euler angles.
#pragma once

#include <cmath>

#include "platform/math/Vec.h"

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    // Rotation of `degrees` about `axis` (left-handed: positive turns clockwise looking along the axis).
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation whose forward (z) axis points along `forward` and whose up axis leans toward `up`.
    // A zero forward gives the identity; a forward parallel to `up` keeps a valid, arbitrary roll.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Rotation by z, then x, then y degrees about the world axes.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    // Euler(xDeg, 0, 0), bit for bit, without the two turns by nothing (a limb's swing every frame).
    static Quat AboutX(float xDeg);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The shortest rotation that turns `from` onto `to`.
    static Quat FromToRotation(Vec3 from, Vec3 to);
    static Quat Slerp(Quat a, Quat b, float t);

    // Composition: (a * b) applies b first, then a.
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const { return Rotate(v); }
    Vec3 Rotate(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // Euler angles in degrees, each within 0..360, such that Euler(EulerAngles()) is this rotation.
    Vec3 EulerAngles() const;
    constexpr bool operator==(const Quat&) const = default;
};

// The operations every placement change uses, inline so the transform code can keep them in registers.
inline Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vec3 Quat::Rotate(Vec3 v) const {
    // v' = v + 2w(q x v) + 2(q x (q x v))
    Vec3 q{x, y, z};
    Vec3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
}

inline Quat Quat::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

inline float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
