// Screen - the size of the screen in pixels (headless default: a 1080 x 1920 portrait phone) and the
// presentation settings that front-ends honour (vertical sync, target frame rate).
#pragma once

#include "platform/core/WorldService.h"
#include "platform/math/Vec.h"

class Screen : public WorldService {
public:
    explicit Screen(World&) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Sizes below 1 pixel are refused and read as 1.
    void SetSize(int width, int height);

    // 0: no vertical sync; 1: every vertical blank.
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }
    // Frames per second the front-end aims for; -1 means the platform's default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    int width_ = 1080;
    int height_ = 1920;
    int vSyncCount_ = 1;
    int targetFrameRate_ = -1;
};
