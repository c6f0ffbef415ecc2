// RunFlowContent - a scratch content folder for the level flow (or the shipped start scene): a run build whose start scene holds the
// LevelManager (with its label, progress bar, win and lose panels with their buttons, and an Onboarding
// panel; the buttons sit in the lower-left 100 x 100 layout pixels), and level scenes 1..N, each a root named "LevelN" and a finish with its WinConfetti. A world
// loads it through an asset loader that knows the engine's components and the flow's; the folder goes
// with the content.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/PlatformRegistration.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/BuildManifest.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "run/LevelManager.h"
#include "run/RunRegistration.h"
#include "run/WinConfetti.h"
#include "shell/ShellComponents.h"
#include "support/ScratchFolder.h"

class RunFlowContent {
public:
    // `levels` level scenes; the start scene names lastLevel `lastLevel` (by default, as many as there are).
    // With `hideTutorialOnStart` the tutorial goes at the first touch of a level.
    explicit RunFlowContent(int levels = 3, std::optional<int> lastLevel = std::nullopt, int lastOnboardingLevel = 2,
                            bool hideTutorialOnStart = false) {
        RegisterPlatformComponents(registry_);
        RegisterShellComponents(registry_);
        RegisterRunComponents(registry_);

        std::string scenes = "\"scenes/run/start.json\"";
        for (int i = 1; i <= levels; ++i) {
            scenes += ", \"scenes/run/level" + std::to_string(i) + ".json\"";
            WriteLevel(i, "[0, 0, 10]");
        }
        Write("builds/run.json", R"({"name": "run", "scenes": [)" + scenes + "]}");
        WriteStart(lastLevel.value_or(levels), lastOnboardingLevel, hideTutorialOnStart);
    }
    void Write(const std::string& relative, const std::string& text) const { root_.Write(relative, text); }
    // Level scene `n`: a root "Level<n>", a finish at `finish` (JSON [x, y, z]) carrying the WinConfetti,
    // and `more` root objects (JSON, with a leading comma).
    void WriteLevel(int n, const std::string& finish, const std::string& more = "") const {
        const std::string name = "Level" + std::to_string(n);
        Write("scenes/run/level" + std::to_string(n) + ".json", R"({"objects": [
            {"name": ")" + name + R"("},
            {"name": "Finish", "position": )" + finish + R"(,
             "components": [{"type": "WinConfetti", "winFx": "Finish/Confetti"}],
             "children": [{"name": "Confetti"}]})" + more + "]}");
    }
    // Replaces the start scene with the one the game ships (and its sounds and mix).
    void UseShippedStart() const {
        const std::string text = ReadFileBytes(std::filesystem::path(WORDRUN_CONTENT_DIR) / "scenes/run/start.json");
        if (text.empty()) throw std::runtime_error("cannot read the shipped run start scene");
        Write("scenes/run/start.json", text);
        // Its sounds and mix: the mix as shipped, the generated music and tap as if authored beside it.
        const std::filesystem::path generated = WORDRUN_GENERATED_DIR;
        Write("sounds/mix.json", ReadFileBytes(std::filesystem::path(WORDRUN_CONTENT_DIR) / "sounds/mix.json"));
        Write("sounds/music/music_loop.wav", ReadFileBytes(generated / "music/music_loop.wav"));
        Write("sounds/tap.wav", ReadFileBytes(generated / "sounds/tap.wav"));
    }
    void WriteStart(int lastLevel, int lastOnboardingLevel, bool hideTutorialOnStart) const {
        auto button = [](const std::string& name, const std::string& operation) {
            return R"({"name": ")" + name + R"(", "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [100, 100]},
                {"type": "Image"}, {"type": "Button", "onClick": [{"target": "Run", "component": "LevelManager", "operation": ")" +
                   operation + R"("}]}]})";
        };
        Write("scenes/run/start.json", R"({"objects": [{
            "name": "Run",
            "components": [{"type": "LevelManager", "lastLevel": )" + std::to_string(lastLevel) + R"(,
                "levelDisplay": "Run/Canvas/Level", "progressDisplay": "Run/Canvas/Progress",
                "winPanel": "Run/Canvas/WinPanel", "losePanel": "Run/Canvas/LosePanel"}],
            "children": [
                {"name": "Canvas", "children": [
                    {"name": "Level", "components": [{"type": "UiRect"}, {"type": "Label"}]},
                    {"name": "Progress", "components": [{"type": "UiRect"}, {"type": "Image", "fillAmount": 0.5}]},
                    {"name": "WinPanel", "components": [{"type": "UiRect"}, {"type": "Panel"}],
                     "children": [)" + button("Next", "NextLevel") + R"(]},
                    {"name": "LosePanel", "components": [{"type": "UiRect"}, {"type": "Panel"}],
                     "children": [)" + button("Retry", "RestartLevel") + R"(]},
                    {"name": "Tutorial", "components": [{"type": "UiRect"}, {"type": "Panel"}]}]},
                {"name": "Tutor", "components": [{"type": "Onboarding", "lastOnboardingLevel": )" +
                                      std::to_string(lastOnboardingLevel) + R"(, "hideOnStartedPlaying": )" +
                                      (hideTutorialOnStart ? "true" : "false") + R"(,
                                                  "onboardingPanel": "Run/Canvas/Tutorial"}]}]}]})");
    }

    AssetLoader& Loader() {
        if (!loader_) {
            loader_ = std::make_unique<AssetLoader>(root_.Path(), registry_);
            RegisterPlatformAssets(*loader_);
        }
        return *loader_;
    }
    // A world playing this content's run build, not yet in any scene; like any new world it reads the
    // level number afresh from its store.
    World& GameWorld() {
        if (!world_) {
            world_ = std::make_unique<World>();
            world_->Log().SetEcho(false);
            world_->SetAssets(&Loader());
            world_->Scenes().SetBuild(BuildManifest::Load(Loader(), "run"));
        }
        return *world_;
    }

private:
    ScratchFolder root_{"runflow"};  // first, so that it goes last
    ComponentRegistry registry_;
    std::unique_ptr<AssetLoader> loader_;
    std::unique_ptr<World> world_;
};
