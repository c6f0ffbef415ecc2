// SceneManager - scenes by build index: loading one in place of the current one at the end of the
// frame, keeping the objects marked to survive loads, and telling listeners when the active scene changes.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <unordered_map>

#include "platform/core/Event.h"
#include "platform/scene/BuildManifest.h"

class World;

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // Uses `build` from now on; the world's store turns to the build's namespace of the save.
    void SetBuild(BuildManifest build);
    const BuildManifest& Build() const { return build_; }
    int SceneCount() const { return static_cast<int>(build_.scenes.size()); }
    // Build index of the active scene; -1 before the first load.
    int ActiveIndex() const { return active_; }

    // Asks for scene `buildIndex` to replace the current one at the end of this frame. A later request
    // in the same frame wins. An index outside the build is refused with a log line.
    void LoadScene(int buildIndex);
    // Loads at once (start-up and tests). Returns false, with the problem in the log, when the scene
    // file is broken or the index is outside the build; the current scene then stays as it was.
    // Called during a frame it only asks for the load (as LoadScene does): replacing the scene under a
    // running component would free it while its call is still on the stack.
    bool LoadNow(int buildIndex);
    bool HasRequest() const { return requested_.has_value() || requestedBuild_.has_value(); }
    // Asks for build `name` (content/builds/NAME.json) to replace the current one at the end of this
    // frame, with its scene `buildIndex`. A broken or missing build is logged and the current one stays.
    void LoadBuild(std::string name, int buildIndex = 0);
    // Loads refused so far (a broken scene file, an index outside the build), each also logged: a run
    // that met one did not play what it was asked to, and says so in its exit status.
    int FailedLoads() const { return failedLoads_; }

    // Called by the world at the end of the frame.
    void PerformRequestedLoad();

    // Raised after a load with the previous and the new build index.
    Event<int, int> OnActiveSceneChanged;

private:
    struct ParsedScene;
    bool Load(int buildIndex, bool dropKept = false);
    // The scene file read and checked; kept per file while the file on disk stays the same (a level
    // author's edit is read at the next load). Throws ContentError.
    const ParsedScene& Parse(const std::string& file);

    World& world_;
    BuildManifest build_;
    int active_ = -1;
    std::optional<int> requested_;
    int failedLoads_ = 0;
    std::optional<std::pair<std::string, int>> requestedBuild_;
    std::unordered_map<std::string, std::shared_ptr<const ParsedScene>> parsed_;  // by scene file
    std::shared_ptr<const ParsedScene> uncached_;  // the last one parsed that could not be kept
};
