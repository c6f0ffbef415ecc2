// UiDrift - the base of interface elements that move about on their own, such as a tutorial's hand:
// every frame, in real time (a paused or hurried game does not change the pace), the element's UiRect
// is set to where it was authored moved by the offset that the derived class gives for the seconds
// since its first frame. An element without a UiRect stays as it is.
//
// The derived class gives Offset(seconds) in layout pixels, or nothing to leave the element where it is
// for the frame, and may slow the clock (Pace); OffsetToScreen turns a wanted place on the screen into
// an offset.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

class UiRect;

class UiDrift : public Component {
public:
    // Remembers the authored offsets.
    void OnStart() override;
    // Advances the clock by the unscaled frame time and moves the element.
    void OnUpdate() override;

protected:
    // Layout pixels from the authored place at `seconds` since the first frame; nothing: unmoved.
    virtual std::optional<Vec2> Offset(double seconds) = 0;
    // How fast the clock runs against real time (a calmer motion runs it slower); read every frame.
    virtual float Pace() const { return 1; }
    // Starts the clock again from 0 at the next frame.
    void RestartClock() { time_ = 0; }
    // The offset that puts the authored centre of the element, moved by `fromCentre` layout pixels, on
    // the screen point `screen` (pixels from the lower left); nothing without a UiRect.
    std::optional<Vec2> OffsetToScreen(Vec2 screen, Vec2 fromCentre) const;

private:
    // The object's UiRect, looked up again only once the one found last is gone.
    UiRect* Rect() const;

    mutable Ref<UiRect> rect_;
    Vec2 min_, max_;      // the authored offsets
    Vec2 applied_{0, 0};  // the offset set last
    double time_ = 0;
};
