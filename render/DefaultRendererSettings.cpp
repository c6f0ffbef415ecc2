// DefaultRendererSettings - paths fixed when the build was configured.
#include "render/DefaultRendererSettings.h"

RendererSettings DefaultRendererSettings() {
    RendererSettings settings;
    settings.fontFile = WORDRUN_FONT_FILE;
    settings.pictureAtlas = WORDRUN_PICTURE_ATLAS;
    settings.pictureIndex = WORDRUN_PICTURE_INDEX;
    return settings;
}
