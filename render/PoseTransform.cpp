// PoseTransform - one small transform per pose name.
#include "render/PoseTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {
// Turns a pose name and a progress into a matrix through a chain of name comparisons, keeping no
// state between calls. Progress and amplitude are clamped to 0..1 first, so a value past either
// end holds the end pose.
constexpr float kBobHeight = 0.12f;
constexpr float kSquashDown = 0.25f, kSquashOut = 0.2f;
constexpr float kLeanDegrees = 20;
constexpr float kFallDegrees = 90;
constexpr float kHopHeight = 0.2f;
constexpr float kGapeUp = 0.08f, kGapeIn = 0.04f;
}  // namespace

std::optional<Mat4> PoseOffset(std::string_view pose, float progress, float amplitude) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const float a = std::clamp(amplitude, 0.0f, 1.0f);
    if (pose.empty() || pose == "idle") return Mat4::Identity();
    if (pose == "bob") return Mat4::Translation({0, a * kBobHeight * std::sin(2 * Mathf::kPi * p), 0});
    if (pose == "squash") {
        // s is 0 at both ends and 1 at p = 0.5, where full amplitude gives 0.75 of the height and
        // 1.2 of the width.
        const float s = a * std::sin(Mathf::kPi * p);
        return Mat4::Scaling({1 + kSquashOut * s, 1 - kSquashDown * s, 1 + kSquashOut * s});
    }
    if (pose == "spin") return Mat4::Rotation(Quat::AngleAxis(360 * p, Vec3::Up()));
    if (pose == "lean") return Mat4::Rotation(Quat::AngleAxis(a * kLeanDegrees * std::sin(Mathf::kPi / 2 * p), Vec3::Forward()));
    // The absolute value folds the sine's negative half upward, so the hops peak at p = 0.25 and
    // 0.75.
    if (pose == "hop") return Mat4::Translation({0, a * kHopHeight * std::abs(std::sin(2 * Mathf::kPi * p)), 0});
    if (pose == "gape") {
        const float e = a * std::sin(Mathf::kPi / 2 * p);
        return Mat4::Scaling({1 - kGapeIn * e, 1 + kGapeUp * e, 1 - kGapeIn * e});
    }
    // Squaring p makes the fall start slowly: 22.5 degrees at p = 0.5, 90 at p = 1.
    if (pose == "fall") return Mat4::Rotation(Quat::AngleAxis(kFallDegrees * p * p, Vec3::Right()));
    return std::nullopt;
}
