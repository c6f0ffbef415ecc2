// LevelManager - level loading by the stored number, the start of play at the first touch, the progress
// bar, the win and lose panels.
#include "run/LevelManager.h"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/SettingError.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoredInt.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "run/Movement.h"
#include "run/RunContentRules.h"
#include "run/WinConfetti.h"

int LevelManager::Level(World& world) {
    int& level = _level.In(world);
    if (level == -1) level = ReadStoredLevel(world);
    return level;
}

int LevelManager::ReadStoredLevel(World& world) {
    // Scene 0 is the start scene, so a damaged number must not pick it; the store keeps its value
    // until the next level is reached.
    return ReadStoredInt(world.Store(), {SAVED_LEVEL, 1, 1, std::numeric_limits<int>::max(), "RUN"}, world.Log());
}

void LevelManager::Fields(FieldVisitor& v) {
    v.Field("lastLevel", lastLevel, {.tooltip = "Number of level scenes: build indices 1 to lastLevel"});
    v.Field("levelDisplay", levelDisplay, {.tooltip = "Label showing the level number"});
    v.Field("progressDisplay", progressDisplay, {.tooltip = "Image whose fill amount shows the progress"});
    v.Field("progressWinOffset", progressWinOffset, {.tooltip = "Added to the runner's distance from the origin"});
    v.Field("winPanel", winPanel, {.tooltip = "Shown when the level is won"});
    v.Field("losePanel", losePanel, {.tooltip = "Shown when the run is lost"});
}

void LevelManager::OnSettingsLoaded(const ComponentRegistry&) {
    // Without a build (a scene loaded on its own) only the lower bound can be checked.
    const SceneManager& scenes = GetWorld().Scenes();
    if (scenes.SceneCount() == 0 && lastLevel >= 1) return;
    if (auto problem = LastLevelProblem(lastLevel, scenes.Build(), false)) throw SettingError("lastLevel", *problem);
}

void LevelManager::OnCreate() {
    Instance = RefTo<LevelManager>();
    World& world = GetWorld();
    world.KeepAcrossLoads(Object());
    _level.In(world) = ReadStoredLevel(world);
    RestartLevel();
    Movement::OnMoveLate.Subscribe(this, &LevelManager::Movement_OnMoveLate);
}

void LevelManager::OnDestroy() {
    Movement::OnMoveLate.Unsubscribe(this, &LevelManager::Movement_OnMoveLate);
    // Still waiting for the first touch: a handler left on the world's event would outlive us.
    TouchInput::OnFingerDown.Unsubscribe(this, &LevelManager::TouchInput_OnFingerDown);
}

void LevelManager::ShowWin() {
    IsPlaying = false;
    if (SceneObject* panel = winPanel.Get()) panel->SetActive(true);
}

void LevelManager::ShowLose() {
    IsPlaying = false;
    if (SceneObject* panel = losePanel.Get()) panel->SetActive(true);
}

void LevelManager::NextLevel() {
    World& world = GetWorld();
    const int level = Level(world);
    if (level < std::numeric_limits<int>::max()) _level.In(world) = level + 1;
    world.Store().SetInt(SAVED_LEVEL, _level.In(world));
    RestartLevel();
}

void LevelManager::RestartLevel() {
    World& world = GetWorld();
    const int level = Level(world);
    int sceneIndex = level;
    // 1 + [0, lastLevel) is 1..lastLevel with no overflow at the top of the int range.
    if (level > lastLevel) sceneIndex = 1 + world.GetRandom().Range(0, lastLevel);

    if (SceneObject* panel = winPanel.Get()) panel->SetActive(false);
    if (SceneObject* panel = losePanel.Get()) panel->SetActive(false);
    if (Label* label = levelDisplay.Get()) label->SetText(std::to_string(level));
    if (Image* bar = progressDisplay.Get()) bar->SetFillAmount(0);
    IsPlaying = false;
    world.GetTrace().Emit("run_level", {{"level", level}, {"scene", sceneIndex}});
    world.Scenes().LoadScene(sceneIndex);
    // One subscription however often a restart comes before a touch, so one touch starts play once.
    TouchInput::OnFingerDown.Unsubscribe(this, &LevelManager::TouchInput_OnFingerDown);
    TouchInput::OnFingerDown.Subscribe(this, &LevelManager::TouchInput_OnFingerDown);
}

void LevelManager::Movement_OnMoveLate(SceneObject& obj) {
    Image* bar = progressDisplay.Get();
    const WinConfetti* finish = WinConfetti::Instance.In(GetWorld()).Get();
    if (!bar || !finish) return;
    const float finishDistance = finish->Object().Position().Length();
    // A finish at the world origin gives no scale to measure by: the bar stays as it is.
    if (!(finishDistance > 0)) return;
    const float p = (obj.Position().Length() + progressWinOffset) / finishDistance;
    if (p > bar->FillAmount()) bar->SetFillAmount(p);
}

void LevelManager::TouchInput_OnFingerDown(Finger&) {
    if (!IsPlaying) IsPlaying = true;
    GetWorld().GetTrace().Emit("run_started", {{"level", _level.In(GetWorld())}});
    OnStartedPlaying.Raise(GetWorld());
    TouchInput::OnFingerDown.Unsubscribe(this, &LevelManager::TouchInput_OnFingerDown);
}
