// AudioAssets - teaches an asset loader the kind "clip": content/sounds/NAME.wav.
#pragma once

class AssetLoader;

void RegisterAudioAssets(AssetLoader& loader);
