// EconomyComponents - the economy's component types, for content files to name.
#pragma once

class ComponentRegistry;

void RegisterEconomyComponents(ComponentRegistry& registry);
