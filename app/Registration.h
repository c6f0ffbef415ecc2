// Registration - every component type that content files may name.
#pragma once

class ComponentRegistry;

void RegisterAllComponents(ComponentRegistry& registry);
