// WordRegistration - the puzzle's component types, with the operations that interface controls and
// bindings may call, and its asset kind "levels" (the level catalogues).
#pragma once

class AssetLoader;
class ComponentRegistry;

void RegisterWordComponents(ComponentRegistry& registry);
void RegisterWordAssets(AssetLoader& loader);
