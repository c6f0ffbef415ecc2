// ScreenBounds - projection with the perspective divide, rounded outward.
#include "render/ScreenBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Pixels beyond the exact extent that rounding in the driver's rasteriser might still reach.
constexpr float kMargin = 2;
// Below this clip w a point counts as at the camera's plane.
constexpr float kSmallestW = 1e-5f;
// Far beyond any framebuffer: keeps the int conversion defined.
constexpr float kLimit = 1 << 24;

// Each edge moves outward by kMargin before rounding, the low ones down and the high ones up, so
// the box can only be too large: 10.3 to 20.1 becomes 8 to 23. A NaN or infinite edge gives
// nullopt, which also keeps NaN out of the clamp and the int casts.
std::optional<PixelBox> Rounded(float x0, float y0, float x1, float y1) {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return std::nullopt;
    auto clamp = [](float v) { return std::clamp(v, -kLimit, kLimit); };
    return PixelBox{static_cast<int>(std::floor(clamp(x0 - kMargin))), static_cast<int>(std::floor(clamp(y0 - kMargin))),
                    static_cast<int>(std::ceil(clamp(x1 + kMargin))), static_cast<int>(std::ceil(clamp(y1 + kMargin)))};
}
}  // namespace

std::optional<PixelBox> ProjectedBounds(const Mat4& clipFromWorld, const Vec3* points, std::size_t count, Vec2 viewport) {
    // Without this return the infinite start values below would reach Rounded and come back as
    // nullopt, the answer for points that cannot be bounded.
    if (count == 0) return PixelBox{};
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    const Mat4& m = clipFromWorld;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 p = points[i];
        const float w = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
        // Written as a negated test so that a NaN w fails too. One such point gives up the whole
        // set, since a box of the remaining points would not cover the hull.
        if (!(w > kSmallestW)) return std::nullopt;
        const float x = (m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3)) / w;
        const float y = (m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3)) / w;
        // Maps -1..1 to 0..viewport, so x = 0.5 in a width of 800 lands at 600. Nothing is cut to
        // the viewport: off-screen points give coordinates below 0 or beyond its size.
        const float sx = (x + 1) * 0.5f * viewport.x, sy = (y + 1) * 0.5f * viewport.y;
        x0 = std::min(x0, sx);
        y0 = std::min(y0, sy);
        x1 = std::max(x1, sx);
        y1 = std::max(y1, sy);
    }
    return Rounded(x0, y0, x1, y1);
}

std::optional<PixelBox> ProjectedBoxBounds(const Mat4& clipFromWorld, const Mat4& model, Vec3 lower, Vec3 upper,
                                           Vec2 viewport) {
    Vec3 corners[8];
    // The three bits of c pick upper or lower for x, y and z: c = 5 takes upper.x, lower.y and
    // upper.z.
    for (int c = 0; c < 8; ++c)
        corners[c] = model.MultiplyPoint3x4({c & 1 ? upper.x : lower.x, c & 2 ? upper.y : lower.y, c & 4 ? upper.z : lower.z});
    return ProjectedBounds(clipFromWorld, corners, 8, viewport);
}

// Sorting each axis first lets the two corners come in either order.
std::optional<PixelBox> RectBounds(Vec2 lowerLeft, Vec2 upperRight) {
    return Rounded(std::min(lowerLeft.x, upperRight.x), std::min(lowerLeft.y, upperRight.y),
                   std::max(lowerLeft.x, upperRight.x), std::max(lowerLeft.y, upperRight.y));
}
