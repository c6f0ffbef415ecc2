// MoreMaths - the NaN test and the Bezier blends.
#include "morestuff/MoreMaths.h"

#include <cmath>

namespace Orvane::MoreStuff {

namespace {
constexpr float kFirstControl = 0.25f;
constexpr float kSecondControl = 0.75f;
}  // namespace

bool MoreMaths::IsNaN(Vec3 toCheck) {
    if (std::isnan(toCheck.x)) return true;
    if (std::isnan(toCheck.y)) return true;
    return std::isnan(toCheck.z);
}

Vec3 MoreMaths::Blerp(Vec3 startPos, Vec3 endPos, float t) {
    const Vec3 span = endPos - startPos;
    return Blerp(startPos, endPos, startPos + span * kFirstControl, startPos + span * kSecondControl, t);
}

Vec3 MoreMaths::Blerp(Vec3 startPos, Vec3 endPos, float controlPointY, float t) {
    const Vec3 span = endPos - startPos;
    Vec3 p1 = startPos + span * kFirstControl;
    Vec3 p2 = startPos + span * kSecondControl;
    p1.y = controlPointY;
    p2.y = controlPointY;
    return Blerp(startPos, endPos, p1, p2, t);
}

Vec3 MoreMaths::Blerp(Vec3 startPos, Vec3 endPos, Vec3 controlPoint1, Vec3 controlPoint2, float t) {
    // The weights are formed in this order so that every caller sees the same rounding.
    const float u = 1 - t;
    const float w0 = std::pow(u, 3.0f);
    const float w1 = u * u * 3 * t;
    const float w2 = t * t * (u * 3);
    const float w3 = std::pow(t, 3.0f);
    return startPos * w0 + controlPoint1 * w1 + controlPoint2 * w2 + endPos * w3;
}

}  // namespace Orvane::MoreStuff
