// LevelManager - runs the character run from level to level: kept across scene loads, it loads the
// level scene of the stored level number, starts play at the first touch, fills the progress bar as the
// runner nears the finish, and shows the win and lose panels when a run ends.
//
// The level number lives in the key-value store under "LEVEL" (in the build's own namespace of the
// save; absent counts as 1). Level scenes have build indices 1 to lastLevel; a level number above lastLevel plays a level scene
// drawn at random on each restart. The panels, the label and the bar belong under the manager's object,
// so that they survive the loads with it.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldEvent.h"
#include "platform/core/WorldInstance.h"
#include "platform/core/WorldLocal.h"

class ComponentRegistry;
class Finger;
class Image;
class Label;
class SceneObject;
class World;

class LevelManager : public Component {
public:
    static constexpr std::string_view SAVED_LEVEL = "LEVEL";

    // Each world's level controller: set when it is created, never cleared.
    static inline WorldInstance<LevelManager> Instance;
    // Raised at the first finger-down after each restart of a level.
    static inline WorldEvent<> OnStartedPlaying;

    // The current level number: read from `world`'s store the first time (and by every controller's
    // creation), then the cached value of that world. A stored number below 1 plays level 1, with one
    // log line.
    static int Level(World& world);

    // --- Settings ---------------------------------------------------------------------------------
    int lastLevel = 15;             // number of level scenes, build indices 1 to lastLevel
    Ref<Label> levelDisplay;        // shows the level number
    Ref<Image> progressDisplay;     // the progress bar, by its fill amount
    float progressWinOffset = -2;   // added to the runner's distance from the origin
    ObjectRef winPanel;
    ObjectRef losePanel;

    // --- Play state -------------------------------------------------------------------------------
    // Play is under way: the runner moves only while it is true.
    bool IsPlaying = false;

    void Fields(FieldVisitor& v) override;
    // Refuses a lastLevel below 1, or above the level scenes the build has.
    void OnSettingsLoaded(const ComponentRegistry& registry) override;
    // Publishes itself, stays across loads, reads the level, loads its scene, listens to the runner.
    void OnCreate() override;
    void OnDestroy() override;

    // Ends play and shows the win panel.
    void ShowWin();
    // Ends play and shows the lose panel.
    void ShowLose();
    // Stores the next level number and restarts on it.
    void NextLevel();
    // Hides the panels, shows the level number, empties the bar, loads the level's scene and waits for
    // the first touch.
    void RestartLevel();

private:
    static inline WorldLocal<int> _level{-1};  // -1: not read yet

    // The stored level number, 1 when absent or below 1 (logged).
    static int ReadStoredLevel(World& world);

    // Fills the bar towards the finish after every move of the runner; it never goes back.
    void Movement_OnMoveLate(SceneObject& obj);
    // The first touch of a level starts play.
    void TouchInput_OnFingerDown(Finger& finger);
};
