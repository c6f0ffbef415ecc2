// PlatformRegistration - the engine layer's own component types and asset kinds, in one call each.
#pragma once

class AssetLoader;
class ComponentRegistry;

void RegisterPlatformComponents(ComponentRegistry& registry);
void RegisterPlatformAssets(AssetLoader& loader);
