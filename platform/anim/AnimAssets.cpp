// AnimAssets - loads animation controllers from the content folder.
#include "platform/anim/AnimAssets.h"

#include <filesystem>

#include "platform/anim/AnimControllerParser.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"

void RegisterAnimAssets(AssetLoader& loader) {
    loader.RegisterKind(
        AnimControllerAsset::kAssetKind, [](AssetLoader& l, const std::string& name) -> std::shared_ptr<const void> {
            std::filesystem::path file = l.Resolve("anims/" + name + ".json");
            std::string shown = std::filesystem::relative(file, l.Root()).string();
            if (!AssetLoader::IsFile(file))
                throw ContentError(shown, "", "",
                                   "no animation controller named \"" + name + "\" (expected this file)");
            nlohmann::json j = ParseJsonText(AssetLoader::ReadText(file), shown);
            return std::make_shared<const AnimControllerAsset>(ParseAnimController(j, name, shown));
        });
}
