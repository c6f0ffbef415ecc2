// SlideHint - sways an interface element from side to side.
#include "run/SlideHint.h"

#include <cmath>
#include <numbers>

#include "platform/anim/Motion.h"
#include "platform/core/World.h"

void SlideHint::Fields(FieldVisitor& v) {
    v.Field("distance", distance, {.tooltip = "Layout pixels from the leftmost to the rightmost place"});
    v.Field("period", period, {.tooltip = "Seconds of one sweep there and back"});
}

// With reduced motion the hand sweeps half as far, half as fast.
float SlideHint::Pace() const { return GetWorld().Service<Motion>().Pick(1, 0.5f); }

std::optional<Vec2> SlideHint::Offset(double seconds) {
    if (period <= 0) return std::nullopt;
    const float reach = distance * GetWorld().Service<Motion>().Pick(1, 0.5f) / 2;
    return Vec2{reach * static_cast<float>(std::sin(2 * std::numbers::pi * seconds / period)), 0};
}
