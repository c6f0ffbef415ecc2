// ReactionTestWorld - a quiet world with the engine's and the reactions' component types registered,
// scenes built from JSON text the way the scene manager builds them, and the game's content folder.
#pragma once

#include <string>
#include <vector>

#include "platform/PlatformRegistration.h"
#include "platform/anim/AnimAssets.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"
#include "word/WordRegistration.h"

struct ReactionTestWorld : TestWorld {
    ReactionTestWorld() {
        RegisterPlatformComponents(registry);
        RegisterWordComponents(registry);
        RegisterAnimAssets(UseContent(WORDRUN_CONTENT_DIR));
    }
};
