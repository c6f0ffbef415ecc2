// Mathf - scalar helpers: approximate comparison, clamped blends and critically damped easing.
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Mathf {

// The tolerance grows with the larger magnitude: near 1000 it is about 0.001, so 1000 and
// 1000.0005 match. The comparison is strict, so the floor of 8 denormal steps is what lets two
// zeros match; without it the test would be 0 < 0.
bool Approximately(float a, float b) {
    float tolerance = std::max(0.000001f * std::max(std::abs(a), std::abs(b)),
                               8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// `lo` must not exceed `hi`: std::clamp is undefined otherwise.
float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }

// At t = 1 the result is a + (b - a), which rounding can leave slightly off b when the two differ
// greatly in size.
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
Rgba Lerp(Rgba a, Rgba b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// A spring with critical damping, integrated with the usual rational approximation of exp(-omega*dt),
// so that it never overshoots the target for any frame time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when a caller passes a zero or negative smooth time.
    smoothTime = std::max(0.0001f, smoothTime);
    // With no time elapsed the velocity is kept as it is, and the division by deltaTime below is
    // never reached with zero.
    if (deltaTime <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // With smoothTime 0.5 and deltaTime 0.25, x is 1 and decay is 1 / 2.715 = 0.3683, against
    // exp(-1) = 0.3679. From 0 toward 10 at rest, that step returns about 2.63 and leaves a
    // velocity of about 14.7.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // `maxSpeed` must not be negative, or the bounds of the clamp would be reversed.
    change = std::clamp(change, -maxChange, maxChange);
    // When the distance was limited, this is a nearer point than `target`, and the spring eases
    // toward it for this step.
    float goal = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = goal + (change + temp) * decay;
    // Equal truth values mean a crossing: rising and now above the target, or falling and no
    // longer above it.
    if ((target - current > 0) == (result > target)) {
        result = target;
        // `result` was just set to `target`, so this leaves the velocity at zero.
        velocity = (result - target) / deltaTime;
    }
    return result;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float len = change.Length();
    // Limits the length of the whole vector rather than each component, so the direction of travel
    // is unchanged.
    if (len > maxChange && len > 0) change = change * (maxChange / len);
    Vec3 goal = current - change;
    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec3 result = goal + (change + temp) * decay;
    // Never pass the target: if the step crossed it, stop on it.
    if (Dot(target - current, result - target) > 0) {
        // The dot product is positive only when the remaining way and the overshoot point to the
        // same side. Stopping also clears the velocity, so the next call starts from rest.
        result = target;
        velocity = Vec3{};
    }
    return result;
}

}  // namespace Mathf
