// HapticOverlay - draws a haptic cue over the finished frame: its colour glowing in from the edges.
// Needs a current GL 3.3 context for its whole life.
#pragma once

#include <filesystem>
#include <string>

#include "app/window/HapticCue.h"
#include "render/LazyProgram.h"
#include "render/ProgramCache.h"

class HapticOverlay {
public:
    HapticOverlay();
    ~HapticOverlay();
    HapticOverlay(const HapticOverlay&) = delete;
    HapticOverlay& operator=(const HapticOverlay&) = delete;

    // Makes what the overlay draws with; true (`error` is for a failure it cannot meet). Its shader is
    // built when the first cue is drawn: many sessions never show one, and a software driver spends
    // milliseconds of the start-up on every program. With a `programCache` folder it is loaded from
    // there when it was stored by an earlier start (see ProgramCache), and stored there otherwise.
    bool Initialize(std::string& error, const std::filesystem::path& programCache = {});
    // Blends the cue at `strength` (0..1) over the framebuffer of `width` x `height` pixels; nothing when
    // the shader did not build (Failure() says why).
    void Draw(const HapticCue& cue, float strength, int width, int height);
    // Why the shader did not build; empty while it did or was not needed yet.
    const std::string& Failure() const { return program_.Failure(); }

private:
    ProgramCache programCache_;
    LazyProgram program_;
    unsigned vertexArray_ = 0;
    int sizeUniform_ = -1;
    int colorUniform_ = -1;
    int edgeUniform_ = -1;
};
