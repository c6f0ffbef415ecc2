// ColorFade - a colour moving linearly from one value to another over a duration, stepped per frame
// in scaled or in unscaled (real) time.
#pragma once

#include "platform/math/Rgba.h"

class ColorFade {
public:
    ColorFade() = default;
    explicit ColorFade(Rgba value) : current_(value), from_(value), to_(value) {}

    // Starts from the current value towards `target`. With useAlpha false the alpha stays where it is.
    // A duration of 0 or less takes the target at once.
    void Start(Rgba target, float duration, bool ignoreTimeScale, bool useAlpha);
    // Jumps to `value` and stops any fade.
    void Set(Rgba value);
    // One frame: advances by the unscaled time when the fade ignores the time scale, else by the scaled.
    void Advance(float scaledSeconds, float unscaledSeconds);

    Rgba Current() const { return current_; }
    Rgba Target() const { return to_; }
    bool IsRunning() const { return running_; }

private:
    Rgba current_ = Rgba::White();
    Rgba from_ = Rgba::White();
    Rgba to_ = Rgba::White();
    float duration_ = 0;
    float elapsed_ = 0;
    bool unscaled_ = false;
    bool running_ = false;
};
