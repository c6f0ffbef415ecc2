// FramePacer - the real time of each frame, clamped so a stall (a dragged window, a breakpoint) does not
// throw the game forward, and the sleep that holds a target frame rate.
#pragma once

#include <chrono>

// The longest frame the game is told about, in seconds.
inline constexpr double kMaxFrameSeconds = 0.1;

// `seconds` limited to 0..kMaxFrameSeconds (a clock that went backwards reads as 0).
float ClampFrameSeconds(double seconds);
// How long to sleep after a frame that began `elapsedSeconds` ago to hold `targetFrameRate` frames per
// second; 0 when the rate is -1 (the platform's default: vertical sync sets the pace) or not above 0.
double SecondsToWait(double elapsedSeconds, int targetFrameRate);

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer() : frameStart_(Clock::now()) {}

    // Starts a frame; returns the clamped real time since the previous frame began.
    float BeginFrame();
    // Sleeps what is left of this frame at `targetFrameRate`.
    void WaitForNextFrame(int targetFrameRate) const;
    // Forgets the time that passed (after a pause), so the next frame is short.
    void Restart() { frameStart_ = Clock::now(); }

private:
    Clock::time_point frameStart_;
};
