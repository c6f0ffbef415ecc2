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
#include "run/CheckRegistration.h"
#include "run/MovementRegistration.h"
#include "run/RunFlowRegistration.h"
#include "shell/ShellComponents.h"
#include "word/LetterLinkRegistration.h"
#include "word/ReactionRegistration.h"
#include "word/WordAssets.h"
#include "word/WordManagerRegistration.h"

void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterPlatformComponents(registry);
    RegisterShellComponents(registry);
    RegisterWordManagerComponents(registry);
    RegisterLetterLinkComponents(registry);
    RegisterReactionComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterRunFlowComponents(registry);
    RegisterMovementComponents(registry);
    RegisterCheckComponents(registry);
    registry.Register<DemoSpinner>("DemoSpinner");
    registry.Register<DemoTicker>("DemoTicker");
    registry.Register<DemoClickCounter>("DemoClickCounter").Operation("Count", &DemoClickCounter::Count);
    registry.Register<DemoDragTile>("DemoDragTile");
    registry.Register<DemoFillCycler>("DemoFillCycler");
}

void RegisterAllAssetKinds(AssetLoader& loader) {
    RegisterPlatformAssets(loader);
    RegisterWordAssets(loader);
}
