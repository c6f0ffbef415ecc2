// PixelRect - a rectangle of screen pixels: origin at the lower left, y up, as touches are given.
#pragma once

#include "platform/math/Vec.h"

struct PixelRect {
    float x = 0, y = 0;           // lower-left corner
    float width = 0, height = 0;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // Edges included, so that neighbouring rectangles leave no pixel unclaimed.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const PixelRect&) const = default;
};
