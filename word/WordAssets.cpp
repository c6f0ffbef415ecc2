// WordAssets - loads level catalogues from the content folder.
#include "word/WordAssets.h"

#include <filesystem>

#include "platform/content/AssetLoader.h"
#include "platform/content/Template.h"
#include "word/LevelCatalogue.h"

void RegisterWordAssets(AssetLoader& loader) {
    loader.RegisterKind(
        LevelCatalogue::kAssetKind, [](AssetLoader& l, const std::string& name) -> std::shared_ptr<const void> {
            // The name "puzzle/levels" becomes "puzzle/levels.json" under the loader's rules. The
            // path relative to the root is what errors show.
            std::filesystem::path file = l.Resolve(name + ".json");
            std::string shown = std::filesystem::relative(file, l.Root()).string();
            // Checked before reading, so that a missing catalogue is reported with the name that
            // was asked for and the file expected for it.
            if (!std::filesystem::exists(file))
                throw ContentError(shown, "", "", "no level catalogue named \"" + name + "\" (expected this file)");
            nlohmann::json j = ParseJsonText(AssetLoader::ReadText(file), shown);
            return std::make_shared<const LevelCatalogue>(LevelCatalogue::Parse(j, shown, l));
        });
}
