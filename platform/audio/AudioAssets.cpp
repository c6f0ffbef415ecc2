// AudioAssets - loads sound clips from WAV files in the content folder or the generated assets.
#include "platform/audio/AudioAssets.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/WavReader.h"
#include "platform/content/AssetLoader.h"

std::optional<std::filesystem::path> FindClipFile(const AssetLoader& loader, const std::string& name) {
    std::filesystem::path authored = loader.Resolve("sounds/" + name + ".wav");
    if (AssetLoader::IsFile(authored)) return authored;
    const std::filesystem::path& generated = loader.GeneratedRoot();
    if (generated.empty()) return std::nullopt;
    // Resolve has already refused names that climb out of the folder.
    for (const std::filesystem::path& candidate : {generated / "sounds" / (name + ".wav"), generated / (name + ".wav")})
        if (AssetLoader::IsFile(candidate)) return candidate;
    return std::nullopt;
}

void RegisterAudioAssets(AssetLoader& loader) {
    loader.RegisterKind(
        AudioClip::kAssetKind, [](AssetLoader& l, const std::string& name) -> std::shared_ptr<const void> {
            std::optional<std::filesystem::path> file = FindClipFile(l, name);
            if (!file) {
                std::string also;
                if (!l.GeneratedRoot().empty())
                    also = ", or sounds/" + name + ".wav or " + name + ".wav among the generated assets in " +
                           l.GeneratedRoot().string();
                throw ContentError("sounds/" + name + ".wav", "", "",
                                   "no sound named \"" + name + "\" (expected this file" + also + ")");
            }
            std::string shown = file->lexically_relative(l.Root()).string();
            if (shown.empty() || shown.rfind("..", 0) == 0) shown = file->string();
            std::ifstream in(*file, std::ios::binary);
            if (!in) throw ContentError(shown, "", "", "cannot open the file");
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return std::make_shared<const AudioClip>(ReadWav(name, bytes, shown));
        });
}
