// WordManagerRegistration - the puzzle controller's component type, with the operations that interface
// controls may call (the win and lose panels' buttons call NextLevel and RestartLevel).
#pragma once

class ComponentRegistry;

void RegisterWordManagerComponents(ComponentRegistry& registry);
