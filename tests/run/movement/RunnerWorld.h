// RunnerWorld - a quiet world with the engine's and the mover's component types, the game's content
// folder, scenes built from JSON text as the scene manager builds them, a level controller whose play
// flag the test sets, and a recorder of the mover's four events.
#pragma once

#include <string>
#include <vector>

#include "platform/PlatformRegistration.h"
#include "platform/anim/AnimAssets.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/view/Screen.h"
#include "run/LevelManager.h"
#include "run/Movement.h"
#include "run/RunRegistration.h"
#include "support/TestWorld.h"

struct RunnerWorld : TestWorld {
    static constexpr float kFrame = 0.02f;

    LevelManager* level = nullptr;

    // With `withLevel` a level controller exists (not yet playing); without, the run has none.
    explicit RunnerWorld(bool withLevel = true) {
        RegisterPlatformComponents(registry);
        RegisterRunComponents(registry);
        RegisterAnimAssets(UseContent(WORDRUN_CONTENT_DIR));
        // A 100-pixel screen: a drag of 100 pixels is a scaled drag of exactly 1.
        world.Service<Screen>().SetSize(100, 100);
        if (withLevel) level = &world.CreateObject("Level").AddComponent<LevelManager>();
    }

    void SetPlaying(bool playing) {
        if (level) level->IsPlaying = playing;
    }

    void Frames(int n, float seconds = kFrame) { TestWorld::Frames(n, seconds); }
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
