// TestWorld - a quiet world for one test, with scenes built from JSON text.
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include "platform/content/Instantiator.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"

// Connects the world to the registry and silences its log echo, after which a test registers
// components, loads scenes and steps frames. The world is given the registry's address, so
// registrations made later still reach it.
TestWorld::TestWorld() {
    world.SetRegistry(&registry);
    world.Log().SetEcho(false);
}

std::vector<SceneObject*> TestWorld::Load(const std::string& objectsJson, const std::string& file) {
    const nlohmann::json j = ParseJsonText(objectsJson, file);
    std::vector<TemplateNode> nodes;
    // Every node is parsed before any object is built, so a malformed last entry stops the load
    // early.
    for (const auto& n : j) nodes.push_back(ParseTemplateNode(n, file, ""));
    std::vector<SceneObject*> roots = Instantiator(world).BuildScene(nodes, file);
    world.Activate(roots);
    return roots;
}

AssetLoader& TestWorld::UseContent(const std::filesystem::path& root) {
    assets = std::make_unique<AssetLoader>(root, registry);
    // The world gets a plain pointer; ownership stays with assets.
    world.SetAssets(assets.get());
    return *assets;
}

void TestWorld::Frames(int n, float seconds) {
    for (int i = 0; i < n; ++i) world.Step(seconds);
}
