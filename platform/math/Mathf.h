// Mathf - scalar helpers shared by the whole game: approximate comparison, clamped blends, smooth-damp.
#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"

#include <numbers>

namespace Mathf {

inline constexpr float kPi = std::numbers::pi_v<float>;

// |a - b| < max(0.000001 * max(|a|, |b|), 8 * the smallest positive float). Against zero it holds only
// for zero and the very smallest subnormal values.
bool Approximately(float a, float b);

float Clamp01(float t);
float Clamp(float v, float lo, float hi);

// a + (b - a) * t with t first limited to 0..1.
float Lerp(float a, float b, float t);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Rgba Lerp(Rgba a, Rgba b, float t);
// The same blend without limiting t.
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);

// Critically damped easing of `current` toward `target` that carries `velocity` between calls.
// `smoothTime` is roughly the time to reach the target; `maxSpeed` limits the speed (infinity: none).
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace Mathf
