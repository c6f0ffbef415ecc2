// SlideHint - a tutorial's hand that slides left and right across the screen, showing the gesture: it
// moves its interface rectangle sideways by up to `distance` / 2 layout pixels either way, one full
// sweep every `period` seconds of real time (with reduced motion half as far, at half the pace).
#pragma once

#include "platform/ui/UiDrift.h"

class SlideHint : public UiDrift {
public:
    // --- Settings ---------------------------------------------------------------------------------
    float distance = 360;  // layout pixels from the leftmost to the rightmost place
    float period = 1.6f;   // seconds of one sweep there and back

    void Fields(FieldVisitor& v) override;

protected:
    std::optional<Vec2> Offset(double seconds) override;
    float Pace() const override;
};
