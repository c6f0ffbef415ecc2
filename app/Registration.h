// Registration - every component type that content files may name.
#pragma once

class AssetLoader;
class ComponentRegistry;

void RegisterAllComponents(ComponentRegistry& registry);
// Every kind of asset that content files may name (templates, clips, controllers, level catalogues...).
void RegisterAllAssetKinds(AssetLoader& loader);
