// DefaultRendererSettings - the settings a build of wordrun renders with: the Debian font and the picture
// atlas that the asset tools bake into this build's assets folder.
#pragma once

#include "render/Renderer.h"

RendererSettings DefaultRendererSettings();
