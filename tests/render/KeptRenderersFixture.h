// KeptRenderersFixture - three renderers of one world side by side: `full` redraws every frame whole,
// `partial` redraws only what changed into a frame it keeps, `skipping` draws nothing for a frame that
// changed nothing; the tests compare what the last two show with the whole redraw.
#pragma once

#include <memory>

#include "RenderFixture.h"

class KeptRenderersFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        full = MakeRenderer();
        RendererSettings settings = DefaultRendererSettings();
        settings.redrawOnlyChanges = true;
        partial = MakeRenderer(settings);
        settings.redrawOnlyChanges = false;
        settings.skipUnchangedFrames = true;
        skipping = MakeRenderer(settings);
    }

    std::unique_ptr<Renderer> full, partial, skipping;
};
