// AudioAssets - loads sound clips from WAV files in the content folder or the generated assets.
#include "platform/audio/AudioAssets.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/audio/SoundMix.h"
#include "platform/audio/WavReader.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/FileBytes.h"

namespace {

// The file that the index of the clip's generated folder lists for it ("words/cat": GENERATED/words/
// index.json, {"words": {"cat": "cat.wav"}}; "music/music_loop": GENERATED/music/index.json, {"clips":
// {"music_loop": "music_loop.wav"}}), when generated files may arrive late; none otherwise.
std::optional<std::filesystem::path> ListedClipFile(const AssetLoader& loader, const std::string& name) {
    if (!loader.GeneratedFilesArriveLate() || loader.GeneratedRoot().empty()) return std::nullopt;
    const std::filesystem::path relative(name);
    const std::filesystem::path folder = loader.GeneratedRoot() / relative.parent_path();
    const std::optional<std::string> text = ReadWholeFile(folder / "index.json");
    if (!text) return std::nullopt;
    const nlohmann::json index = nlohmann::json::parse(*text, nullptr, false);
    const std::string stem = relative.filename().string();
    // The spoken words' index lists them under "words", any other folder's under "clips".
    const char* list = index.is_object() && index.contains("words") ? "words" : "clips";
    if (!index.is_object() || !index.contains(list) || !index[list].is_object() || !index[list].contains(stem) ||
        !index[list][stem].is_string())
        return std::nullopt;
    // A plain file name beside the index, never a path that leads elsewhere.
    const std::string file = index[list][stem].get<std::string>();
    if (file.empty() || file == "." || file == ".." || file.find_first_of("/\\") != std::string::npos)
        return std::nullopt;
    return folder / file;
}

}  // namespace

std::optional<std::filesystem::path> FindClipFile(const AssetLoader& loader, const std::string& name) {
    std::filesystem::path authored = loader.Resolve("sounds/" + name + ".wav");
    if (AssetLoader::IsFile(authored)) return authored;
    const std::filesystem::path& generated = loader.GeneratedRoot();
    if (generated.empty()) return std::nullopt;
    // Resolve has already refused names that climb out of the folder.
    for (const std::filesystem::path& candidate : {generated / "sounds" / (name + ".wav"), generated / (name + ".wav")})
        if (AssetLoader::IsFile(candidate)) return candidate;
    return ListedClipFile(loader, name);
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
            // Only a listed file of a loader whose generated files arrive late can be missing here.
            if (!AssetLoader::IsFile(*file)) return std::make_shared<const AudioClip>(AudioClip::Arriving(name, file->string(), shown));
            std::string problem;
            const std::optional<std::string> bytes = ReadWholeFile(*file, &problem);
            if (!bytes) throw ContentError(shown, "", "", problem);
            AudioClip clip = ReadWav(name, AsBytes(*bytes), shown);
            // A catalogue loads every level's spoken word, of which a session plays a few: those that are
            // played are read again then.
            clip.ReadAgainWhenPlayed(file->string(), shown);
            return std::make_shared<const AudioClip>(std::move(clip));
        });
    loader.RegisterKind(SoundMix::kAssetKind, [](AssetLoader& l, const std::string& name) -> std::shared_ptr<const void> {
        const std::filesystem::path file = l.Resolve("sounds/" + name + ".json");
        const std::string shown = "sounds/" + name + ".json";
        if (!AssetLoader::IsFile(file)) throw ContentError(shown, "", "", "no mix named \"" + name + "\" (expected this file)");
        return std::make_shared<const SoundMix>(ParseSoundMix(ParseJsonText(AssetLoader::ReadText(file), shown), shown));
    });
}
