// ReactionTestWorld - a quiet world with the engine's and the reactions' component types registered,
// scenes built from JSON text the way the scene manager builds them, and the game's content folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PlatformRegistration.h"
#include "platform/anim/AnimAssets.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiator.h"
#include "platform/content/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "word/WordRegistration.h"

struct ReactionTestWorld {
    static constexpr const char* kFile = "test.scene";

    ComponentRegistry registry;
    std::unique_ptr<AssetLoader> assets;  // before the world, which refers to it until it goes
    World world;

    ReactionTestWorld() {
        RegisterPlatformComponents(registry);
        RegisterWordComponents(registry);
        assets = std::make_unique<AssetLoader>(WORDRUN_CONTENT_DIR, registry);
        RegisterAnimAssets(*assets);
        world.SetRegistry(&registry);
        world.SetAssets(assets.get());
        world.Log().SetEcho(false);
    }

    // Builds and activates the root objects listed in `objectsJson` (a JSON array); throws ContentError.
    std::vector<SceneObject*> Load(const std::string& objectsJson) {
        nlohmann::json j = ParseJsonText(objectsJson, kFile);
        std::vector<TemplateNode> nodes;
        for (const auto& n : j) nodes.push_back(ParseTemplateNode(n, kFile, ""));
        std::vector<SceneObject*> roots = Instantiator(world).BuildScene(nodes, kFile);
        world.Activate(roots);
        return roots;
    }

    void Frames(int n, float seconds) {
        for (int i = 0; i < n; ++i) world.Step(seconds);
    }
};
