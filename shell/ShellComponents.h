// ShellComponents - the app shell's component types for content files, in one call.
#pragma once

class ComponentRegistry;

void RegisterShellComponents(ComponentRegistry& registry);
