// MovementRegistration - the runner's mover, follow camera and animation driver for content files.
#pragma once

class ComponentRegistry;

void RegisterMovementComponents(ComponentRegistry& registry);
