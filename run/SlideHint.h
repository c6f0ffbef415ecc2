// SlideHint - a tutorial's hand that slides left and right across the screen, showing the gesture: it
// moves its interface rectangle sideways by up to `distance` / 2 layout pixels either way, one full
// sweep every `period` seconds of real time.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

class UiRect;

class SlideHint : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    float distance = 360;  // layout pixels from the leftmost to the rightmost place
    float period = 1.6f;   // seconds of one sweep there and back

    void Fields(FieldVisitor& v) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Vec2 min_, max_;  // the rectangle's own offsets, the middle of the sweep
    double time_ = 0;
};
