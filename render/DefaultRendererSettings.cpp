// DefaultRendererSettings - paths fixed when the build was configured.
#include "render/DefaultRendererSettings.h"

RendererSettings DefaultRendererSettings() {
    RendererSettings settings;
    settings.fontAtlas = WORDRUN_FONT_ATLAS;
    settings.fontIndex = WORDRUN_FONT_INDEX;
    settings.pictureAtlas = WORDRUN_PICTURE_ATLAS;
    settings.pictureIndex = WORDRUN_PICTURE_INDEX;
    return settings;
}
