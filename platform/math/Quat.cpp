// Quat - rotation maths. Conventions: left-handed, y up, z forward; Euler order z, x, y.
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Rotation matrix columns (right, up, forward) to a quaternion.
Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n == Vec3{}) return Identity();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f == Vec3{}) return Identity();
    Vec3 r = Cross(up, f).Normalized();
    if (r == Vec3{}) {
        // Forward parallel to the up hint: pick any right axis perpendicular to forward.
        r = Cross(std::abs(f.y) < 0.99f ? Vec3::Up() : Vec3::Right(), f).Normalized();
    }
    Vec3 u = Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::AboutX(float xDeg) {
    // AngleAxis about the unit x axis; the two identity factors of Euler add +0 to each part, which only
    // turns a -0 into +0.
    const float half = xDeg * kDegToRad * 0.5f;
    return {std::sin(half) + 0.0f, 0, 0, std::cos(half)};
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a == Vec3{} || b == Vec3{}) return Identity();
    float d = std::clamp(Dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return Identity();
    Vec3 axis = Cross(a, b);
    if (d < -0.999999f) {
        axis = Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3::Up(), a);
        return AngleAxis(180, axis);
    }
    return AngleAxis(std::acos(d) * kRadToDeg, axis);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = Dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    if (d > 0.9995f) {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

Vec3 Quat::EulerAngles() const {
    // Pitch and yaw from the forward axis, then roll as what is left once those two are undone. Near
    // straight up or down, yaw and roll turn about almost the same axis and each is poorly determined
    // alone; taking roll from the remainder keeps their sum exact, where reading roll from the right and
    // up axes is off by up to half a degree.
    Vec3 f = Rotate(Vec3::Forward());
    float horizontal = std::sqrt(f.x * f.x + f.z * f.z);
    float ex = std::atan2(-f.y, horizontal);
    float ey;
    if (horizontal > 1e-6f) {
        ey = std::atan2(f.x, f.z);
    } else {
        // Straight up or down: roll and yaw share one axis; put it all in yaw.
        Vec3 r = Rotate(Vec3::Right());
        ey = std::atan2(-r.z, r.x);
    }
    Quat rest = (AngleAxis(ey * kRadToDeg, Vec3::Up()) * AngleAxis(ex * kRadToDeg, Vec3::Right())).Inverse() * *this;
    float ez = 2.0f * std::atan2(rest.z, rest.w);
    auto wrap = [](float rad) {
        float d = rad * kRadToDeg;
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

float Angle(const Quat& a, const Quat& b) {
    // The half-angle from atan2 of the turn's sine and cosine parts: acos of a dot product near 1 loses
    // most of its digits and puts equal rotations some hundredths of a degree apart.
    Quat d = a.Inverse() * b;
    float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(s, std::abs(d.w)) * kRadToDeg;
}
