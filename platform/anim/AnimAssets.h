// AnimAssets - teaches an asset loader the kind "anim": content/anims/NAME.json.
#pragma once

class AssetLoader;

void RegisterAnimAssets(AssetLoader& loader);
