// WordAssets - teaches an asset loader the kind "levels": the puzzle's level catalogues, content/NAME.json.
#pragma once

class AssetLoader;

void RegisterWordAssets(AssetLoader& loader);
