// Vec - the small vector types of the engine layer: Vec2, Vec2Int and Vec3.
#pragma once

#include <cmath>

namespace platform_detail {
// Shared by both Normalized methods, so Vec2 and Vec3 treat the same lengths as having no
// direction.
inline constexpr float kNormalizeEpsilon = 0.00001f;
}

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: a zero gives infinities or NaN in the components, so callers
    // test it first, as Normalized does.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison of each component, with no tolerance: 0 equals -0, and a NaN component
    // makes the vectors unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which suits comparisons against a squared limit: a squared length
    // under 1e-6 means a length under 0.001.
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector longer than 0.00001 divided by its length; a shorter one becomes zero.
    Vec2 Normalized() const {
        float len = Length();
        // (3, 4) has length 5 and gives (0.6, 0.8). The test is written as "greater than", so a
        // NaN length also fails it and yields zero, and a zero vector never reaches the division.
        return len > platform_detail::kNormalizeEpsilon ? *this / len : Vec2{};
    }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Integer pair with exact equality. Sums and differences must stay within int, since signed
// overflow is undefined.
struct Vec2Int {
    int x = 0, y = 0;

    constexpr Vec2Int() = default;
    constexpr Vec2Int(int x_, int y_) : x(x_), y(y_) {}

    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vec2Int&) const = default;
};

// Three floats that start at zero, so Vec3{} serves as the zero vector in comparisons and resets.
// The named axes fit Cross: Cross(Up(), Forward()) is Right().
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact, yet a sound test for "no direction" after Normalized, which returns precisely Vec3{}
    // for a vector that is too short. The Quat functions rely on this to fall back to the
    // identity.
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // A vector longer than 0.00001 divided by its length; a shorter one becomes zero.
    Vec3 Normalized() const {
        float len = Length();
        // Callers must expect either a unit vector or exactly zero, and handle the zero case
        // before using the result as an axis.
        return len > platform_detail::kNormalizeEpsilon ? *this / len : Vec3{};
    }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// For unit vectors this is the cosine of the angle between them; rounding can push it just past 1,
// so clamp it before acos.
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Order matters: swapping the arguments flips the sign. Parallel vectors or a zero argument give a
// zero or near-zero result, which Normalized then turns into exactly zero.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component-wise product, used for scaling.
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Takes a square root; for comparing distances, SqrLength of the difference gives the same order
// without it.
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
