// ScreenBounds - conservative framebuffer boxes of what a pass draws, for the damage tracker.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"
#include "render/DrawRecord.h"

// Pixels the convex hull of `points` may cover once projected by `clipFromWorld` into `viewport`, grown
// by a pixel's rounding margin. Nullopt when a point lies on or behind the camera's plane (its projection
// would wrap round) or is not finite.
std::optional<PixelBox> ProjectedBounds(const Mat4& clipFromWorld, const Vec3* points, std::size_t count, Vec2 viewport);
// The eight corners of the box [lower, upper] placed by `model`, projected as above.
std::optional<PixelBox> ProjectedBoxBounds(const Mat4& clipFromWorld, const Mat4& model, Vec3 lower, Vec3 upper,
                                           Vec2 viewport);
// Pixels an axis-aligned rectangle of framebuffer coordinates may cover, with the same margin.
std::optional<PixelBox> RectBounds(Vec2 lowerLeft, Vec2 upperRight);
