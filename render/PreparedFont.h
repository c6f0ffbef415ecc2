// PreparedFont - the font atlas read from its files and its mipmaps made, all on the CPU: the part of the
// renderer's start-up that needs no GL context, so that a front-end can do it on another thread while
// its window opens.
#pragma once

#include <string>
#include <vector>

#include "render/FontAtlas.h"
#include "render/MipChain.h"

struct RendererSettings;

struct PreparedFont {
    // Reads settings.fontAtlas and settings.fontIndex; on failure `error` says why and `ready` is false.
    static PreparedFont Read(const RendererSettings& settings);

    bool ready = false;
    std::string error;
    FontAtlas font;
    std::vector<MipLevel> mips;  // levels 1 and down of font.Pixels()
};
