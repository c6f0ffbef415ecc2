// SlideHint - sways an interface element from side to side.
#include "run/SlideHint.h"

#include <cmath>
#include <numbers>

#include "platform/anim/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"

void SlideHint::Fields(FieldVisitor& v) {
    v.Field("distance", distance, {.tooltip = "Layout pixels from the leftmost to the rightmost place"});
    v.Field("period", period, {.tooltip = "Seconds of one sweep there and back"});
}

void SlideHint::OnStart() {
    if (const UiRect* rect = Object().GetComponent<UiRect>()) min_ = rect->offsetMin, max_ = rect->offsetMax;
}

void SlideHint::OnUpdate() {
    UiRect* rect = Object().GetComponent<UiRect>();
    if (!rect || period <= 0) return;
    // With reduced motion the hand sweeps half as far, half as fast.
    const Motion& motion = GetWorld().Service<Motion>();
    time_ += GetWorld().GetTime().UnscaledDeltaTime() * motion.Pick(1, 0.5f);
    const float x = distance * motion.Pick(1, 0.5f) / 2 * static_cast<float>(std::sin(2 * std::numbers::pi * time_ / period));
    rect->offsetMin = {min_.x + x, min_.y};
    rect->offsetMax = {max_.x + x, max_.y};
}
