// WebProbe - reads the puzzle's WordManager and panels, and the run's runner, as the bots do.
#include "app/web/WebProbe.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickBinding.h"
#include "platform/view/Camera.h"
#include "run/CourseSteer.h"
#include "shell/PauseMenu.h"
#include "word/Letter.h"
#include "word/LevelWords.h"
#include "word/RopeLinker.h"
#include "word/WordManager.h"

namespace {
// Gathers the state of the game into one JSON text, looking up each part in the world anew on
// every call. Screen positions pass through the caller's conversion before they are written, while
// the runner's position stays in world units. A part that the current scene lacks does not fail
// the call: the puzzle becomes null, and the runner, steering and pause button keys are left out.
nlohmann::json Point(Vec2 p) { return {{"x", p.x}, {"y", p.y}}; }

// A dead or inactive panel gives an empty array, not null. There is one entry per click binding,
// so a button with two bindings appears twice at the same centre, and one without bindings or not
// interactable does not appear.
nlohmann::json PanelButtons(const ObjectRef& panel, const std::function<Vec2(Vec2)>& toPage) {
    nlohmann::json buttons = nlohmann::json::array();
    if (!panel.IsAlive() || !panel.Get()->ActiveInHierarchy()) return buttons;
    for (Button* b : panel.Get()->GetComponentsInChildren<Button>())
        for (const ClickBinding& binding : b->Bindings())
            if (b->Interactable())
                buttons.push_back({{"operation", binding.operation}, {"at", Point(toPage(b->ScreenRect().Center()))}});
    return buttons;
}

// How far from a tile's centre, in page pixels, a dragging finger picks it; 0 where the whole tile picks.
float PickPixels(World& world, Vec3 centre, Vec2 pageCentre, const std::function<Vec2(Vec2)>& toPage) {
    const RopeLinker* linker = RopeLinker::Instance.In(world).Get();
    const Camera* camera = Camera::Main(world);
    if (!linker || !camera || linker->pickRadius <= 0) return 0;
    // The pick radius is a world length, so a second point that far along the camera's right is
    // projected too, and the distance between both on the page is the answer: a centre at x 100
    // and an edge at x 130 on the same height give 30.
    const auto edge = ScriptedTouch::ScreenPointOf(world, centre + camera->Object().Right() * linker->pickRadius);
    return edge ? (toPage(*edge) - pageCentre).Length() : 0;
}

nlohmann::json Puzzle(World& world, const std::function<Vec2(Vec2)>& toPage) {
    WordManager* wm = WordManager::Instance.In(world).Get();
    if (!wm) return nullptr;
    nlohmann::json puzzle = {{"level", wm->ActualLevel()}, {"tiles", nlohmann::json::array()}};
    if (const auto& tiles = wm->LevelLetters()) {
        const std::size_t prefix = WordManager::OBJ_PREFIX.size();
        for (const Ref<Letter>& tile : *tiles) {
            if (!tile.IsAlive()) continue;
            const std::string& name = tile->Object().Name();
            auto at = ScriptedTouch::ScreenPointOf(world, tile->Object().Position());
            // The letter is the first character after the prefix in the object's name, so a name
            // no longer than the prefix has none to read.
            if (!at || name.size() <= prefix) continue;
            const Vec2 page = toPage(*at);
            puzzle["tiles"].push_back({{"letter", std::string(1, name[prefix])},
                                       {"at", Point(page)},
                                       {"pick", PickPixels(world, tile->Object().Position(), page, toPage)}});
        }
    }
    if (const LevelWords* level = wm->CurrentLevel()) {
        // The first push turns the missing key into an array, so a level with an empty list has no
        // such key at all.
        for (const Word& w : level->correctWords) puzzle["correct"].push_back(w.name);
        for (const Word& w : level->incorrectWords) puzzle["incorrect"].push_back(w.name);
    }
    nlohmann::json buttons = PanelButtons(wm->winPanel, toPage);
    for (auto& b : PanelButtons(wm->losePanel, toPage)) buttons.push_back(b);
    puzzle["buttons"] = buttons;
    return puzzle;
}
}  // namespace

std::string ProbeJson(World& world, const std::function<Vec2(Vec2)>& toPage) {
    nlohmann::json probe = {{"frame", world.GetTime().FrameCount()},
                            {"fingers", world.Service<TouchInput>().Fingers().size()},
                            {"puzzle", Puzzle(world, toPage)}};
    if (SceneObject* runner = world.Find("Runner")) {
        const Vec3 p = runner->Position();
        probe["runner"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
    }
    for (Component* c : world.AllComponents())
        if (auto* steer = dynamic_cast<CourseSteer*>(c)) probe["steer"] = steer->TargetSide();
    probe["paused"] = world.IsPaused();
    probe["gameTime"] = world.GetTime().GameTime();
    if (const PauseMenu* menu = PauseMenu::Instance.In(world).Get()) probe["pauseButtons"] = PanelButtons(menu->panel, toPage);
    // A tile's letter is a single byte of a name and may be a fragment of a longer UTF-8
    // character; replacing invalid bytes keeps dump from throwing on it.
    return probe.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
