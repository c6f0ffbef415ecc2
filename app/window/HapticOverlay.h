// HapticOverlay - draws a haptic cue over the finished frame: its colour glowing in from the edges.
// Needs a current GL 3.3 context for its whole life.
#pragma once

#include <string>

#include "app/window/HapticCue.h"

class HapticOverlay {
public:
    HapticOverlay() = default;
    ~HapticOverlay();
    HapticOverlay(const HapticOverlay&) = delete;
    HapticOverlay& operator=(const HapticOverlay&) = delete;

    // Compiles the shader; false with a one-line reason on failure.
    bool Initialize(std::string& error);
    // Blends the cue at `strength` (0..1) over the framebuffer of `width` x `height` pixels.
    void Draw(const HapticCue& cue, float strength, int width, int height);

private:
    unsigned program_ = 0;
    unsigned vertexArray_ = 0;
    int sizeUniform_ = -1;
    int colorUniform_ = -1;
    int edgeUniform_ = -1;
};
