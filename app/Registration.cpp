// Registration - the component types of the engine layer, the game and the demo.
#include "app/Registration.h"

#include "app/demo/DemoClickCounter.h"
#include "app/demo/DemoDragTile.h"
#include "app/demo/DemoFillCycler.h"
#include "app/demo/DemoSpinner.h"
#include "app/demo/DemoTicker.h"
#include "platform/PlatformRegistration.h"
#include "platform/content/ComponentRegistry.h"
#include "economy/EconomyComponents.h"
#include "run/RunRegistration.h"
#include "shell/ShellComponents.h"
#include "word/WordRegistration.h"

// Fills the component registry and the asset loader with what content files may name, by calling
// each layer's own registration function and adding the demo components directly. Session
// registers the components before it builds the loader on that registry, and the asset kinds once
// the loader exists.
void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterPlatformComponents(registry);
    RegisterShellComponents(registry);
    RegisterWordComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterRunComponents(registry);
    registry.Register<DemoSpinner>();
    registry.Register<DemoTicker>();
    // Of the demo components, only this one also registers an operation, under the name "Count".
    registry.Register<DemoClickCounter>().Operation("Count", &DemoClickCounter::Count);
    registry.Register<DemoDragTile>();
    registry.Register<DemoFillCycler>();
}

void RegisterAllAssetKinds(AssetLoader& loader) {
    RegisterPlatformAssets(loader);
    RegisterWordAssets(loader);
}
