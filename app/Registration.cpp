// Registration - the component types of the engine layer, the game and the demo.
#include "app/Registration.h"

#include "app/demo/DemoSpinner.h"
#include "app/demo/DemoTicker.h"
#include "platform/PlatformRegistration.h"
#include "platform/content/ComponentRegistry.h"

void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterPlatformComponents(registry);
    registry.Register<DemoSpinner>("DemoSpinner");
    registry.Register<DemoTicker>("DemoTicker");
}
