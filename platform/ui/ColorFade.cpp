// ColorFade - linear colour blends over frames.
#include "platform/ui/ColorFade.h"

// Blends a colour linearly from wherever it stands to a target, so a fade restarted midway goes on
// from the colour reached. Start sets up the run and Advance steps it, landing exactly on the
// target through Set.
void ColorFade::Start(Rgba target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = current_.a;
    // The negated test also catches a duration that is not a number, and it keeps Advance from
    // dividing by 0.
    if (!(duration > 0)) {
        Set(target);
        return;
    }
    from_ = current_;
    to_ = target;
    duration_ = duration;
    elapsed_ = 0;
    unscaled_ = ignoreTimeScale;
    running_ = true;
}

void ColorFade::Set(Rgba value) {
    current_ = from_ = to_ = value;
    running_ = false;
}

void ColorFade::Advance(float scaledSeconds, float unscaledSeconds) {
    if (!running_) return;
    elapsed_ += unscaled_ ? unscaledSeconds : scaledSeconds;
    if (elapsed_ >= duration_) {
        Set(to_);
        return;
    }
    const float t = elapsed_ / duration_;
    current_ = from_ + (to_ - from_) * t;
}
