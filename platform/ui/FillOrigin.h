// FillOrigin - the edge an image's fill grows from as its fill amount rises from 0 to 1.
#pragma once

#include <span>

#include "platform/ui/PixelRect.h"

enum class FillOrigin { Left, Right, Bottom, Top };

inline std::span<const char* const> EnumNames(FillOrigin) {
    static constexpr const char* kNames[] = {"Left", "Right", "Bottom", "Top"};
    return kNames;
}

// The part of `rect` that a fill of `amount` (0..1) covers, starting at `origin`.
constexpr PixelRect FilledPart(PixelRect rect, float amount, FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Left: return {rect.x, rect.y, rect.width * amount, rect.height};
        case FillOrigin::Right: return {rect.x + rect.width * (1 - amount), rect.y, rect.width * amount, rect.height};
        case FillOrigin::Bottom: return {rect.x, rect.y, rect.width, rect.height * amount};
        case FillOrigin::Top: return {rect.x, rect.y + rect.height * (1 - amount), rect.width, rect.height * amount};
    }
    return rect;
}
