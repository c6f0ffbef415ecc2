// RunnerWorld - a quiet world with the engine's and the mover's component types, the game's content
// folder, scenes built from JSON text as the scene manager builds them, a level controller whose play
// flag the test sets, and a recorder of the mover's four events.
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
#include "platform/input/ScriptedTouch.h"
#include "platform/view/Screen.h"
#include "run/LevelManager.h"
#include "run/Movement.h"
#include "run/RunRegistration.h"

struct RunnerWorld {
    static constexpr const char* kFile = "test.scene";
    static constexpr float kFrame = 0.02f;

    ComponentRegistry registry;
    std::unique_ptr<AssetLoader> assets;  // before the world, which refers to it until it goes
    World world;
    LevelManager* level = nullptr;

    // With `withLevel` a level controller exists (not yet playing); without, the run has none.
    explicit RunnerWorld(bool withLevel = true) {
        RegisterPlatformComponents(registry);
        RegisterRunComponents(registry);
        assets = std::make_unique<AssetLoader>(WORDRUN_CONTENT_DIR, registry);
        RegisterAnimAssets(*assets);
        world.SetRegistry(&registry);
        world.SetAssets(assets.get());
        world.Log().SetEcho(false);
        // A 100-pixel screen: a drag of 100 pixels is a scaled drag of exactly 1.
        world.Service<Screen>().SetSize(100, 100);
        if (withLevel) level = &world.CreateObject("Level").AddComponent<LevelManager>();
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

    void SetPlaying(bool playing) {
        if (level) level->IsPlaying = playing;
    }

    void Frames(int n, float seconds = kFrame) {
        for (int i = 0; i < n; ++i) world.Step(seconds);
    }
};

// One scene with one runner carrying a Movement with `settings` (JSON members, without braces), and
// optionally more root objects after it.
inline std::string RunnerScene(const std::string& settings, const std::string& more = "",
                               const std::string& runnerPlacement = "") {
    std::string runner = R"({ "name": "Runner")" + (runnerPlacement.empty() ? "" : ", " + runnerPlacement) +
                         R"(, "components": [ { "type": "Movement")" + (settings.empty() ? "" : ", " + settings) +
                         " } ] }";
    return "[ " + runner + (more.empty() ? "" : ", " + more) + " ]";
}

// The names of the mover's events in one world in the order they were raised, with the object each carried.
class MoveEventLog {
public:
    explicit MoveEventLog(World& world) : world_(world) {
        Movement::OnRotateEarly.In(world_).Subscribe(this, [this](SceneObject& o) { Add("RotateEarly", o); });
        Movement::OnRotateLate.In(world_).Subscribe(this, [this](SceneObject& o) { Add("RotateLate", o); });
        Movement::OnMoveEarly.In(world_).Subscribe(this, [this](SceneObject& o) { Add("MoveEarly", o); });
        Movement::OnMoveLate.In(world_).Subscribe(this, [this](SceneObject& o) { Add("MoveLate", o); });
    }
    ~MoveEventLog() {
        Movement::OnRotateEarly.In(world_).Unsubscribe(this);
        Movement::OnRotateLate.In(world_).Unsubscribe(this);
        Movement::OnMoveEarly.In(world_).Unsubscribe(this);
        Movement::OnMoveLate.In(world_).Unsubscribe(this);
    }
    MoveEventLog(const MoveEventLog&) = delete;
    MoveEventLog& operator=(const MoveEventLog&) = delete;

    // "RotateEarly:Runner MoveEarly:Runner ..."
    std::string Text() const { return text_; }
    void Clear() { text_.clear(); }

private:
    void Add(const char* what, SceneObject& o) { text_ += (text_.empty() ? "" : " ") + std::string(what) + ":" + o.Name(); }

    World& world_;
    std::string text_;
};
