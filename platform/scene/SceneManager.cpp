// SceneManager - replacing the scene: read and check the new one first, so a broken file leaves the
// old scene playing; then destroy the old objects, make the new ones, and announce the change.
#include "platform/scene/SceneManager.h"

#include "platform/content/AssetLoader.h"
#include "platform/content/Instantiator.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/World.h"
#include "platform/scene/BuildManifest.h"

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        world_.Log().Write("SCENE: no scene with build index " + std::to_string(buildIndex) + " in build \"" +
                           build_.name + "\" (it has " + std::to_string(SceneCount()) + ")");
        ++failedLoads_;
        return;
    }
    requested_ = buildIndex;
    requestedBuild_.reset();
}

void SceneManager::SetBuild(BuildManifest build) {
    build_ = std::move(build);
    world_.SetStoreScope(build_.saveScope);
}

void SceneManager::LoadBuild(std::string name, int buildIndex) {
    requested_.reset();
    requestedBuild_.emplace(std::move(name), buildIndex);
}

void SceneManager::PerformRequestedLoad() {
    if (requestedBuild_) {
        auto [name, index] = std::move(*requestedBuild_);
        requestedBuild_.reset();
        requested_.reset();
        if (!world_.Assets()) {
            world_.Log().Write("SCENE: no content library to load build \"" + name + "\" from");
            ++failedLoads_;
            return;
        }
        BuildManifest next;
        try {
            next = BuildManifest::Load(*world_.Assets(), name);
        } catch (const std::exception& e) {
            world_.Log().Write(std::string("SCENE: cannot switch to build \"") + name + "\": " + e.what());
            ++failedLoads_;
            return;
        }
        if (index < 0 || index >= static_cast<int>(next.scenes.size())) {
            world_.Log().Write("SCENE: no scene with build index " + std::to_string(index) + " in build \"" + name + "\"");
            ++failedLoads_;
            return;
        }
        BuildManifest previous = build_;
        SetBuild(std::move(next));
        // Objects kept across loads belong to the old build's play (a run's level manager) and go too.
        if (!Load(index, true)) SetBuild(std::move(previous));  // a broken scene leaves the old build playing
        return;
    }
    if (!requested_) return;
    int index = *requested_;
    requested_.reset();
    Load(index);
}

bool SceneManager::LoadNow(int buildIndex) {
    if (world_.InStep()) {
        LoadScene(buildIndex);
        return buildIndex >= 0 && buildIndex < SceneCount();
    }
    return Load(buildIndex);
}

bool SceneManager::Load(int buildIndex, bool dropKept) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        world_.Log().Write("SCENE: no scene with build index " + std::to_string(buildIndex));
        ++failedLoads_;
        return false;
    }
    AssetLoader* assets = world_.Assets();
    if (!assets) {
        world_.Log().Write("SCENE: no content library to load scenes from");
        ++failedLoads_;
        return false;
    }
    const std::string& file = build_.scenes[static_cast<std::size_t>(buildIndex)];
    std::vector<SceneObject*> roots;
    try {
        nlohmann::json j = ParseJsonText(AssetLoader::ReadText(assets->Resolve(file)), file);
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
            throw ContentError(file, "", "objects", "a scene file is {\"objects\": [ ...root objects... ]}");
        for (const auto& [key, _] : j.items())
            if (key != "objects") throw ContentError(file, "", key, "unknown key (a scene takes: objects)");
        std::vector<TemplateNode> nodes;
        for (const auto& n : j["objects"]) nodes.push_back(ParseTemplateNode(n, file, ""));
        roots = Instantiator(world_).BuildScene(nodes, file);
    } catch (const std::exception& e) {
        world_.Log().Write(std::string("SCENE: cannot load scene ") + std::to_string(buildIndex) + ": " + e.what());
        ++failedLoads_;
        return false;
    }

    world_.DestroySceneObjects(dropKept);
    world_.SetPaused(false);  // a new scene starts playing
    int previous = active_;
    active_ = buildIndex;
    world_.Activate(roots);
    world_.GetTrace().Emit("scene_load", {{"index", buildIndex}, {"file", file}, {"objects", world_.ObjectCount()}});
    OnActiveSceneChanged.Raise(previous, buildIndex);
    return true;
}
