// UiDrift - an interface element moved by an offset from its authored place, in real time.
#include "platform/ui/UiDrift.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

UiRect* UiDrift::Rect() const {
    if (UiRect* rect = rect_.Get()) return rect;
    UiRect* rect = Object().GetComponent<UiRect>();
    rect_ = rect ? rect->RefTo<UiRect>() : Ref<UiRect>();
    return rect;
}

void UiDrift::OnStart() {
    if (const UiRect* rect = Rect()) min_ = rect->offsetMin, max_ = rect->offsetMax;
}

void UiDrift::OnUpdate() {
    UiRect* rect = Rect();
    if (!rect) return;
    time_ += GetWorld().GetTime().UnscaledDeltaTime() * Pace();
    const std::optional<Vec2> offset = Offset(time_);
    if (!offset) return;
    applied_ = *offset;
    rect->offsetMin = min_ + applied_;
    rect->offsetMax = max_ + applied_;
}

std::optional<Vec2> UiDrift::OffsetToScreen(Vec2 screen, Vec2 fromCentre) const {
    const UiRect* rect = Rect();
    if (!rect) return std::nullopt;
    const float scale = GetWorld().Service<UiService>().LayoutScale();
    if (scale <= 0) return std::nullopt;
    // Where the authored rectangle's point stands now, without the offset set last.
    const Vec2 authored = rect->ScreenRect().Center() - applied_ * scale + fromCentre * scale;
    return (screen - authored) * (1 / scale);
}
