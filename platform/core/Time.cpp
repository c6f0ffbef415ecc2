// Time - advances the frame clock.
#include "platform/core/Time.h"

void Time::Advance(float unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    gameTime_ += deltaTime_;
    ++frameCount_;
}
