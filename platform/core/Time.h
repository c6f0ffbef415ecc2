// Time - the frame clock: scaled and unscaled frame time, game time and the time scale.
#pragma once

#include <cstdint>
#include <limits>

class Time {
public:
    // Scaled seconds of the current frame.
    float DeltaTime() const { return deltaTime_; }
    // Real seconds of the current frame, whatever the time scale.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since the world started, as of the start of this frame.
    double GameTime() const { return gameTime_; }
    // Real seconds since the world started.
    double UnscaledTime() const { return unscaledTime_; }
    float TimeScale() const { return timeScale_; }
    // A scale below 0, or not a finite number, is taken as 0.
    void SetTimeScale(float scale) { timeScale_ = (scale >= 0 && scale <= std::numeric_limits<float>::max()) ? scale : 0; }
    // Number of frames begun so far; the first frame is 1.
    std::int64_t FrameCount() const { return frameCount_; }

    // Starts a new frame that lasted `unscaledSeconds` of real time (a negative, infinite or NaN time
    // counts as 0, and so does a scaled time too large for a float).
    void Advance(float unscaledSeconds);

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double gameTime_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
};
