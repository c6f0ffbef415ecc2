// EconomyComponents - registers IncrementalMaster under its own name.
#include "economy/EconomyComponents.h"

#include "economy/IncrementalMaster.h"
#include "platform/content/ComponentRegistry.h"

void RegisterEconomyComponents(ComponentRegistry& registry) {
    registry.Register<Orvane::MoreStuff::IncrementalMaster>();
}
