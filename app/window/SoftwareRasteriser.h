// SoftwareRasteriser - tells from the GL renderer's name whether the CPU fills the pixels.
#pragma once

#include <string_view>

// Mesa's software drivers name themselves this way ("llvmpipe (LLVM 14.0.6, 256 bits)", "softpipe").
// Only there does a kept frame pay: every pixel drawn costs CPU, and showing a frame is a copy anyway,
// so copying parts of it loses nothing. A GPU fills the screen for little and swaps on the vertical
// blank, which part copies would give up (they can tear).
inline bool RasterisesOnTheCpu(std::string_view renderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.starts_with(name)) return true;
    return false;
}
