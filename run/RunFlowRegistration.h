// RunFlowRegistration - the run's level flow components, with the operations that interface controls
// may call (the win and lose panels' buttons call NextLevel and RestartLevel).
#pragma once

class ComponentRegistry;

void RegisterRunFlowComponents(ComponentRegistry& registry);
