// FramePacer - clamping and sleeping.
#include "app/window/FramePacer.h"

#include <thread>

// Measures each frame and sleeps off what is left of it, around one stored start time. BeginFrame
// returns the clamped time since the previous start and stores the new one. WaitForNextFrame
// measures from that same start, so work already done shortens the sleep: at 60 frames per second,
// 10 ms of work leaves about 6.7 ms.
float ClampFrameSeconds(double seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    return static_cast<float>(seconds < kMaxFrameSeconds ? seconds : kMaxFrameSeconds);
}

double SecondsToWait(double elapsedSeconds, int targetFrameRate) {
    if (targetFrameRate <= 0) return 0;
    double left = 1.0 / targetFrameRate - elapsedSeconds;
    return left > 0 ? left : 0;
}

float FramePacer::BeginFrame() {
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - frameStart_).count();
    frameStart_ = now;
    return ClampFrameSeconds(seconds);
}

void FramePacer::WaitForNextFrame(int targetFrameRate) const {
    double elapsed = std::chrono::duration<double>(Clock::now() - frameStart_).count();
    double wait = SecondsToWait(elapsed, targetFrameRate);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}
