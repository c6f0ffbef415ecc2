// RunRegistration - the character run's component types, with the operations that interface controls
// and bindings may call.
#pragma once

class ComponentRegistry;

void RegisterRunComponents(ComponentRegistry& registry);
