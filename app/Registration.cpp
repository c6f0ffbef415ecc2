// Registration - the component types of the engine layer, the game and the demo.
#include "app/Registration.h"

#include "app/demo/DemoClickCounter.h"
#include "app/demo/DemoDragTile.h"
#include "app/demo/DemoFillCycler.h"
#include "app/demo/DemoSpinner.h"
#include "app/demo/DemoTicker.h"
#include "platform/PlatformRegistration.h"
#include "platform/content/ComponentRegistry.h"

void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterPlatformComponents(registry);
    registry.Register<DemoSpinner>("DemoSpinner");
    registry.Register<DemoTicker>("DemoTicker");
    registry.Register<DemoClickCounter>("DemoClickCounter").Operation("Count", &DemoClickCounter::Count);
    registry.Register<DemoDragTile>("DemoDragTile");
    registry.Register<DemoFillCycler>("DemoFillCycler");
}
