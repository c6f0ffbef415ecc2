// CharAnim - drives the runner's animation controller from the events of the run: running when play
// begins, "jump" for climbs and jumps, "win" at the finish, "fall" and "die" when the run is lost.
//
// It only sets parameters; the controller asset must declare the bool "running" and the triggers
// "jump", "win", "fall" and "die".
#pragma once

#include "platform/anim/AnimController.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldInstance.h"

class ComponentRegistry;

class CharAnim : public Component {
public:
    // The current animation driver: set when one is created, never cleared (the next scene's driver
    // overwrites it; a destroyed one reads as not alive).
    static inline WorldInstance<CharAnim> Instance;

    // --- Settings ---------------------------------------------------------------------------------
    Ref<AnimController> anim;  // the runner's animation controller

    // Parameter ids, taken once when the component is made.
    const int running = AnimController::StringToHash("running");
    const int jump = AnimController::StringToHash("jump");
    const int win = AnimController::StringToHash("win");
    const int fall = AnimController::StringToHash("fall");
    const int die = AnimController::StringToHash("die");

    void Fields(FieldVisitor& v) override;
    // Refuses a scene that names no controller.
    void OnSettingsLoaded(const ComponentRegistry&) override;
    void OnCreate() override;
    // Stops "running", clears "jump", "fall" and "die", then listens to the run's events.
    void OnStart() override;
    void OnDestroy() override;

    // Sets the trigger "fall" (a missed landing).
    void Fall();
    // Sets the trigger "die" (a trap).
    void Die();

private:
    void LevelManager_OnStartedPlaying();
    void FinishChecker_OnFinish();
    void PlatformJump_OnJumpStart();
    void PlatformJump_OnJumpEnd();
    void StairClimb_OnClimbStart();
    void StairClimb_OnClimbEnd();
    // Sets or resets the trigger "jump".
    void SetJump(bool set);
};
