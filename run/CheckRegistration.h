// CheckRegistration - the run's climb, jump, trap and finish checks and their course companions for
// content files.
#pragma once

class ComponentRegistry;

void RegisterCheckComponents(ComponentRegistry& registry);
