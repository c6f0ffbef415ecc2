// SceneManager - replacing the scene: read and check the new one first, so a broken file leaves the
// old scene playing; then destroy the old objects, make the new ones, and announce the change.
#include "platform/scene/SceneManager.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/content/AssetLoader.h"
#include "platform/content/Instantiator.h"
#include "platform/content/PlainNodes.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/World.h"
#include "platform/scene/BuildManifest.h"

// Switches scenes in two stages: LoadScene and LoadBuild only note a request, and
// PerformRequestedLoad later carries it out through Load. LoadNow goes straight to Load unless the
// world is in a step. Load gets the parsed file from Parse, builds the new roots, and only then
// destroys the old objects, activates the new ones and raises OnActiveSceneChanged. Refused loads
// are logged and counted in failedLoads_. LoadScene checks its index when called, while the index
// given to LoadBuild has to wait until that build's manifest is read.
void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        world_.Log().Write("SCENE: no scene with build index " + std::to_string(buildIndex) + " in build \"" +
                           build_.name + "\" (it has " + std::to_string(SceneCount()) + ")");
        ++failedLoads_;
        return;
    }
    requested_ = buildIndex;
    // Drops a pending build request so that the later call wins. A refused index has already
    // returned above, leaving an earlier request in place.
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
        // The request is taken out and cleared before any work, so one made during the load, say
        // by a listener of OnActiveSceneChanged, survives for the next call.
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
        // Load looks up the scene in build_, so the new build must be in place before the call.
        // The copy lets a failure put back the old build, and SetBuild restores its save scope
        // along with it.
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
        // True here only means that the request was accepted; the scene file has not been read yet
        // and may still fail.
        return buildIndex >= 0 && buildIndex < SceneCount();
    }
    return Load(buildIndex);
}

// One scene file as last parsed. The path, write time and size form the stamp that Parse compares
// before it reuses the nodes.
struct SceneManager::ParsedScene {
    std::filesystem::path path;
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::vector<TemplateNode> nodes;
};

// Returns the cached nodes when the stamp matches the file on disk, and otherwise reads the file
// again. The reference points into parsed_ or uncached_ and ends when a later Parse replaces that
// entry, so use it at once.
const SceneManager::ParsedScene& SceneManager::Parse(const std::string& file) {
    const std::filesystem::path path = world_.Assets()->Resolve(file);
    std::error_code timeError, sizeError;
    // The stamp is taken before the text is read: an edit in between leaves the older stamp in the
    // cache, and the next load sees a difference and parses again.
    const auto written = std::filesystem::last_write_time(path, timeError);
    const auto size = std::filesystem::file_size(path, sizeError);
    const bool known = !timeError && !sizeError;
    if (auto it = parsed_.find(file); it != parsed_.end()) {
        const ParsedScene& p = *it->second;
        if (known && p.path == path && p.written == written && p.size == size) return p;
        // Removed before the new read, so a parse that throws below leaves no outdated entry
        // behind.
        parsed_.erase(it);
    }
    auto scene = std::make_shared<ParsedScene>();
    scene->path = path;
    scene->written = written;
    scene->size = size;
    const std::string text = AssetLoader::ReadText(path);
    // False is not yet an error: the general JSON path below may still accept the text, and its
    // checks decide.
    if (!ReadPlainScene(text, scene->nodes)) {
        // Read the careful way, which names what is wrong.
        scene->nodes.clear();
        nlohmann::json j = ParseJsonText(text, file);
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
            throw ContentError(file, "", "objects", "a scene file is {\"objects\": [ ...root objects... ]}");
        for (const auto& [key, _] : j.items())
            if (key != "objects") throw ContentError(file, "", key, "unknown key (a scene takes: objects)");
        for (auto& n : j["objects"]) scene->nodes.push_back(ParseTemplateNode(std::move(n), file, ""));
    }
    // Done before the scene is cached, so a cache hit returns nodes that are already prepared.
    for (TemplateNode& n : scene->nodes) PrepareTypes(n, world_.Assets()->Registry());
    // A file whose time or size cannot be read is parsed again at every load.
    if (!known) {
        parsed_.erase(file);
        // The member keeps the scene alive after this function returns, since the caller only gets
        // a reference.
        uncached_ = scene;
        return *uncached_;
    }
    return *(parsed_[file] = std::move(scene));
}

bool SceneManager::Load(int buildIndex, bool dropKept) {
    // Needed even after the check in LoadScene: SetBuild may have changed the build since the
    // request, and LoadNow comes here directly.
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
        roots = Instantiator(world_).BuildScene(Parse(file).nodes, file);
    } catch (const std::exception& e) {
        world_.Log().Write(std::string("SCENE: cannot load scene ") + std::to_string(buildIndex) + ": " + e.what());
        ++failedLoads_;
        return false;
    }

    world_.DestroySceneObjects(dropKept);
    world_.SetPaused(false);  // a new scene starts playing
    // The previous index is -1 on the first load, equals buildIndex on a reload, and after a build
    // switch still counts in the old build. active_ changes before Activate, so code run by the
    // activation already sees the new index.
    int previous = active_;
    active_ = buildIndex;
    world_.Activate(roots);
    world_.GetTrace().Emit("scene_load", {{"index", buildIndex}, {"file", file}, {"objects", world_.ObjectCount()}});
    OnActiveSceneChanged.Raise(previous, buildIndex);
    return true;
}
