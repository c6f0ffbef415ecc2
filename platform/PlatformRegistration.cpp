// PlatformRegistration - camera, colliders, interface, presentation; controllers, sounds and texts.
#include "platform/PlatformRegistration.h"

#include "platform/anim/AnimAssets.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TextFile.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/view/Camera.h"
#include "platform/visual/PresentationComponents.h"

// Enters the platform's component types in a registry and its asset kinds in a loader, mostly by
// calling one function per area; Camera is the one type registered directly. The two functions are
// independent of each other and keep no state here.
void RegisterPlatformComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    RegisterPhysicsComponents(registry);
    RegisterUiComponents(registry);
    RegisterPresentationComponents(registry);
}

void RegisterPlatformAssets(AssetLoader& loader) {
    RegisterAnimAssets(loader);
    RegisterAudioAssets(loader);
    RegisterTextFileAssets(loader);
}
