// FPSDisplay - an on-screen read-out of the smoothed frame time and the frame rate, drawn in a band
// along the top of the screen.
#pragma once

#include <string>

#include "platform/core/Component.h"

class FPSDisplay : public Component {
public:
    float deltaTime = 0;  // smoothed unscaled frame time, seconds

    // Moves deltaTime a tenth of the way towards this frame's unscaled time.
    void OnUpdate() override;
    // Draws the read-out in a band 2 % of the screen height high, at the top left.
    void OnGui() override;

    // "{0:0.0} ms ({1:0.} fps)": milliseconds with one decimal, frames per second as a whole number,
    // both rounded half away from zero ("16.7 ms (60 fps)").
    static std::string ReadoutText(float deltaTime);
};
