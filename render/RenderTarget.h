// RenderTarget - an off-screen framebuffer of a fixed size (colour and depth, optionally multisampled)
// to render into and read back: for tests, benchmarks and screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/GlObject.h"

class RenderTarget {
public:
    // Needs a current GL context. `samples` > 1 renders multisampled and resolves when read.
    RenderTarget(int width, int height, int samples = 1);

    // Whether the driver accepted the framebuffer; when not, `Problem()` says why.
    bool IsComplete() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

    // Makes it the framebuffer that drawing goes to.
    void Bind() const;
    // RGBA bytes, top row first (the order image files use).
    std::vector<std::uint8_t> ReadPixels() const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_, samples_;
    GlFramebuffer framebuffer_;
    GlRenderbuffer colour_;
    GlRenderbuffer depth_;
    // Single-sampled copy that a multisampled target resolves into before reading.
    GlFramebuffer resolveFramebuffer_;
    GlRenderbuffer resolveColour_;
    std::string problem_;
};
