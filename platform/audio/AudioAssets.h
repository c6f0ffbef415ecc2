// AudioAssets - teaches an asset loader the kinds "clip" (content/sounds/NAME.wav, else a generated clip)
// and "mix" (content/sounds/NAME.json, a SoundMix).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class AssetLoader;

void RegisterAudioAssets(AssetLoader& loader);

// The WAV file of clip `name`, first found of: content/sounds/NAME.wav, then, when the loader has a
// generated root, GENERATED/sounds/NAME.wav (interface sounds) and GENERATED/NAME.wav (the spoken words
// live in GENERATED/words/, so the clip "words/cat" is GENERATED/words/cat.wav). None when no file exists,
// unless the loader's generated files arrive late and GENERATED/words/index.json lists the word: then
// the listed file, which the clip loaded for it waits for (silent until it is there).
std::optional<std::filesystem::path> FindClipFile(const AssetLoader& loader, const std::string& name);
