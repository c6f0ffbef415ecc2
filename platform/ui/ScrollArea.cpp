// ScrollArea - dragging, clamping and gliding a scrolled content.
#include "platform/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Finger.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

namespace {
// Scrolls a content object vertically by rewriting its offsets from a remembered base. While a
// finger is held, its movement feeds ScrollBy and leaves a velocity behind; after release OnUpdate
// glides on that velocity until it fades or an end is reached. Both paths share ScrollBy, which
// clamps the offset, and Place, which writes it to the content and the indicator. OnStart has to
// read the base offsets before the first Place.
constexpr float kGlideDecay = 4;         // the glide's speed falls by e every 1 / kGlideDecay s
constexpr float kGlideStop = 20;         // layout pixels per second below which the glide stops
constexpr float kMaxGlideSpeed = 6000;   // layout pixels per second
}  // namespace

void ScrollArea::Fields(FieldVisitor& v) {
    v.Field("content", content, {.tooltip = "The child that scrolls: a UiRect taller than the area, at its top position"});
    v.Field("indicator", indicator, {.tooltip = "Optional bar whose vertical anchors show the share in view"});
}

void ScrollArea::OnStart() {
    if (const SceneObject* c = content.Get())
        if (const UiRect* rect = c->GetComponent<UiRect>()) {
            baseMinY_ = rect->offsetMin.y;
            baseMaxY_ = rect->offsetMax.y;
            // Until the base has been read, Place leaves the content alone; otherwise it would
            // overwrite the authored offsets with ones counted from 0.
            placed_ = true;
        }
    TouchInput::OnFingerDown.Subscribe(this, &ScrollArea::TouchInput_OnFingerDown);
    TouchInput::OnFingerUpdate.Subscribe(this, &ScrollArea::TouchInput_OnFingerUpdate);
    TouchInput::OnFingerUp.Subscribe(this, &ScrollArea::TouchInput_OnFingerUp);
    Place();
}

void ScrollArea::OnDestroy() {
    // Mirrors OnStart, since the events are shared by all areas and would otherwise still call
    // this one after it is gone.
    TouchInput::OnFingerDown.Unsubscribe(this, &ScrollArea::TouchInput_OnFingerDown);
    TouchInput::OnFingerUpdate.Unsubscribe(this, &ScrollArea::TouchInput_OnFingerUpdate);
    TouchInput::OnFingerUp.Unsubscribe(this, &ScrollArea::TouchInput_OnFingerUp);
}

float ScrollArea::LayoutScale() const {
    const float scale = GetWorld().Service<UiService>().LayoutScale();
    // Callers divide by the scale, so 0 or less is replaced by 1.
    return scale > 0 ? scale : 1;
}

float ScrollArea::MaxOffset() const {
    const SceneObject* c = content.Get();
    if (!c) return 0;
    const float contentHeight = UiRect::RectOf(*c).height;
    const float areaHeight = UiRect::RectOf(Object()).height;
    // Content 1800 and an area 1200 screen pixels high at scale 1.5 give a limit of 400 layout
    // pixels.
    return std::max(0.0f, (contentHeight - areaHeight) / LayoutScale());
}

void ScrollArea::ScrollBy(float layoutPixels) {
    offset_ = std::clamp(offset_ + layoutPixels, 0.0f, MaxOffset());
    Place();
}

void ScrollArea::TouchInput_OnFingerDown(Finger& finger) {
    if (!Object().ActiveInHierarchy() || !UiRect::RectOf(Object()).Contains(finger.ScreenPosition())) return;
    // A second finger landing inside takes the drag over from the first. Touching also halts a
    // running glide.
    finger_ = finger.Index();
    velocity_ = 0;
}

void ScrollArea::TouchInput_OnFingerUpdate(Finger& finger) {
    if (finger.Index() != finger_) return;
    const float moved = finger.ScreenDelta().y / LayoutScale();
    ScrollBy(moved);
    // The frame that lifts the finger rarely moves it: the flick's speed is that of the frame before.
    if (finger.IsReleased() && moved == 0) return;
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    // A frame with no elapsed time keeps the previous speed instead of dividing by 0.
    if (dt > 0) velocity_ = std::clamp(moved / dt, -kMaxGlideSpeed, kMaxGlideSpeed);
}

void ScrollArea::TouchInput_OnFingerUp(Finger& finger) {
    if (finger.Index() != finger_) return;
    finger_ = -1;
    // The velocity is otherwise kept, and with finger_ back at -1 OnUpdate picks it up as the
    // glide.
    if (GetWorld().Service<Motion>().Reduced()) velocity_ = 0;
}

void ScrollArea::OnUpdate() {
    if (finger_ < 0 && velocity_ != 0) {
        const float dt = GetWorld().GetTime().UnscaledDeltaTime();
        const float before = offset_;
        ScrollBy(velocity_ * dt);
        // Decaying by the exponential of the elapsed time makes the slowdown independent of the
        // frame rate: after a quarter of a second about 37 percent of the speed is left.
        velocity_ *= std::exp(-kGlideDecay * dt);
        // At an end, or slow enough, the glide is over.
        if (std::abs(velocity_) < kGlideStop || offset_ == before) velocity_ = 0;
    }
    // Runs without a drag or glide too, so the indicator follows changes in the height of the
    // content or the area.
    Place();
}

void ScrollArea::Place() {
    if (SceneObject* c = content.Get(); c && placed_)
        if (UiRect* rect = c->GetComponent<UiRect>()) {
            rect->offsetMin.y = baseMinY_ + offset_;
            rect->offsetMax.y = baseMaxY_ + offset_;
        }
    SceneObject* bar = indicator.Get();
    UiRect* barRect = bar ? bar->GetComponent<UiRect>() : nullptr;
    const SceneObject* c = content.Get();
    if (!barRect || !c) return;
    const float scale = LayoutScale();
    const float contentHeight = UiRect::RectOf(*c).height / scale;
    const float areaHeight = UiRect::RectOf(Object()).height / scale;
    if (contentHeight <= 0) return;
    // Anchors count upwards from 0 at the bottom to 1 at the top. For content 2000 high, an area
    // of 500 and an offset of 500, top is 0.75 and shown is 0.25, so the bar spans 0.5 to 0.75.
    const float top = 1 - offset_ / contentHeight;
    const float shown = std::min(1.0f, areaHeight / contentHeight);
    barRect->anchorMax.y = std::clamp(top, 0.0f, 1.0f);
    barRect->anchorMin.y = std::clamp(top - shown, 0.0f, 1.0f);
}
