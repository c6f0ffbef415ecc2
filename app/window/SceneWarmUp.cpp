// SceneWarmUp - the scene file parsed and built, never activated: no component is called.
#include "app/window/SceneWarmUp.h"

#include <exception>
#include <string>
#include <vector>

#include "app/Session.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/Instantiator.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

void WarmUpScene(Session& session, int buildIndex) {
    World& world = session.GetWorld();
    AssetLoader* assets = world.Assets();
    const auto& scenes = world.Scenes().Build().scenes;
    if (!assets || buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) return;
    const std::string& file = scenes[static_cast<std::size_t>(buildIndex)];
    World scratch;
    scratch.SetAssets(assets);
    scratch.SetRegistry(world.Registry());
    try {
        const nlohmann::json j = ParseJsonText(AssetLoader::ReadText(assets->Resolve(file)), file);
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) return;
        std::vector<TemplateNode> roots;
        for (const auto& node : j["objects"]) roots.push_back(ParseTemplateNode(node, file, ""));
        Instantiator(scratch).BuildScene(roots, file);
    } catch (const std::exception&) {
        // The real load reads the file again and reports what is wrong with it.
    }
}
