// AudioAssets - loads sound clips from WAV files in the content folder.
#include "platform/audio/AudioAssets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/WavReader.h"
#include "platform/content/AssetLoader.h"

void RegisterAudioAssets(AssetLoader& loader) {
    loader.RegisterKind(
        AudioClip::kAssetKind, [](AssetLoader& l, const std::string& name) -> std::shared_ptr<const void> {
            std::filesystem::path file = l.Resolve("sounds/" + name + ".wav");
            std::string shown = std::filesystem::relative(file, l.Root()).string();
            if (!std::filesystem::exists(file))
                throw ContentError(shown, "", "", "no sound named \"" + name + "\" (expected this file)");
            std::ifstream in(file, std::ios::binary);
            if (!in) throw ContentError(shown, "", "", "cannot open the file");
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return std::make_shared<const AudioClip>(ReadWav(name, bytes, shown));
        });
}
