// Time - advances the frame clock.
#include "platform/core/Time.h"

#include <cmath>

void Time::Advance(float unscaledSeconds) {
    // A negative, infinite or NaN frame time from a front-end counts as a frame of no time: added once,
    // an infinity or a NaN would stay in game time for good.
    if (!(unscaledSeconds >= 0) || !std::isfinite(unscaledSeconds)) unscaledSeconds = 0;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    if (!std::isfinite(deltaTime_)) deltaTime_ = 0;
    unscaledTime_ += unscaledSeconds;
    gameTime_ += deltaTime_;
    ++frameCount_;
}
