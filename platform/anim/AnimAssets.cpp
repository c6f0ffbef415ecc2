// AnimAssets - loads animation controllers from the content folder.
#include "platform/anim/AnimAssets.h"

#include <filesystem>

#include "platform/anim/AnimControllerParser.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"

// Registers a callback that turns an animation name into a path, reads and parses the file found
// there, and hands back a shared, immutable asset. A missing file or a field the parser refuses
// ends in a ContentError, not in an asset.
void RegisterAnimAssets(AssetLoader& loader) {
    loader.RegisterKind(
        AnimControllerAsset::kAssetKind, [](AssetLoader& l, const std::string& name) -> std::shared_ptr<const void> {
            const std::string relative = "anims/" + name + ".json";
            std::filesystem::path file = l.Resolve(relative);
            std::string shown = AssetLoader::Shown(relative);
            if (!AssetLoader::IsFile(file))
                throw ContentError(shown, "", "",
                                   "no animation controller named \"" + name + "\" (expected this file)");
            // The parser gets `shown` as well, so its errors name the file exactly as the
            // missing-file error does.
            nlohmann::json j = ParseJsonText(AssetLoader::ReadText(file), shown);
            return std::make_shared<const AnimControllerAsset>(ParseAnimController(j, name, shown));
        });
}
