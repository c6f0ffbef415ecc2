// PreparedFont - the atlas's load and its mip chain.
#include "render/PreparedFont.h"

#include "render/Renderer.h"

// Loads the font atlas, then builds the mip chain from its pixels only if that succeeded; after a
// failure `mips` stays empty.
PreparedFont PreparedFont::Read(const RendererSettings& settings) {
    PreparedFont prepared;
    prepared.ready = prepared.font.Load(settings.fontAtlas, settings.fontIndex, prepared.error);
    if (prepared.ready)
        prepared.mips = MakeMipChain(prepared.font.Pixels().data(), prepared.font.Width(), prepared.font.Height(), 1);
    return prepared;
}
