// ShellTestWorld - a quiet world with the engine's and the shell's component types registered, scenes
// built from JSON text the way the scene manager builds them, and optionally a content folder.
#pragma once

#include <string>
#include <vector>

#include "platform/PlatformRegistration.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "shell/ShellComponents.h"
#include "support/TestWorld.h"

struct ShellTestWorld : TestWorld {
    ShellTestWorld() {
        RegisterPlatformComponents(registry);
        RegisterShellComponents(registry);
    }
};
