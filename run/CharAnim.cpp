// CharAnim - the runner's animation parameters, set from the run's events.
#include "run/CharAnim.h"


#include "platform/content/SettingError.h"
#include "run/FinishChecker.h"
#include "run/LevelManager.h"
#include "run/PlatformJump.h"
#include "run/StairClimb.h"

void CharAnim::Fields(FieldVisitor& v) { v.Field("anim", anim, {.tooltip = "The runner's animation controller"}); }

void CharAnim::OnSettingsLoaded(const ComponentRegistry&) {
    if (!anim.IsSet()) throw SettingError("anim", "name the runner's AnimController");
}

void CharAnim::OnCreate() { Instance = RefTo<CharAnim>(); }

void CharAnim::OnStart() {
    if (AnimController* a = anim.Get()) {
        a->SetBool(running, false);
        // "win" is left as it is: only the finish touches it.
        a->ResetTrigger(jump);
        a->ResetTrigger(fall);
        a->ResetTrigger(die);
    }
    LevelManager::OnStartedPlaying.Subscribe(this, &CharAnim::LevelManager_OnStartedPlaying);
    FinishChecker::OnFinish.Subscribe(this, &CharAnim::FinishChecker_OnFinish);
    PlatformJump::OnJumpStart.Subscribe(this, &CharAnim::PlatformJump_OnJumpStart);
    PlatformJump::OnJumpEnd.Subscribe(this, &CharAnim::PlatformJump_OnJumpEnd);
    StairClimb::OnClimbStart.Subscribe(this, &CharAnim::StairClimb_OnClimbStart);
    StairClimb::OnClimbEnd.Subscribe(this, &CharAnim::StairClimb_OnClimbEnd);
}

void CharAnim::OnDestroy() {
    LevelManager::OnStartedPlaying.Unsubscribe(this, &CharAnim::LevelManager_OnStartedPlaying);
    FinishChecker::OnFinish.Unsubscribe(this, &CharAnim::FinishChecker_OnFinish);
    PlatformJump::OnJumpStart.Unsubscribe(this, &CharAnim::PlatformJump_OnJumpStart);
    PlatformJump::OnJumpEnd.Unsubscribe(this, &CharAnim::PlatformJump_OnJumpEnd);
    StairClimb::OnClimbStart.Unsubscribe(this, &CharAnim::StairClimb_OnClimbStart);
    StairClimb::OnClimbEnd.Unsubscribe(this, &CharAnim::StairClimb_OnClimbEnd);
}

void CharAnim::Fall() {
    if (AnimController* a = anim.Get()) a->SetTrigger(fall);
}

void CharAnim::Die() {
    if (AnimController* a = anim.Get()) a->SetTrigger(die);
}

void CharAnim::LevelManager_OnStartedPlaying() {
    if (AnimController* a = anim.Get()) a->SetBool(running, true);
}

void CharAnim::FinishChecker_OnFinish() {
    // Reset first, so a "win" still pending from before fires anew.
    if (AnimController* a = anim.Get()) {
        a->ResetTrigger(win);
        a->SetTrigger(win);
    }
}

// Climbs and jumps look alike to the controller: both fire "jump", and the end clears a "jump" that the
// controller has not consumed yet.
void CharAnim::PlatformJump_OnJumpStart() { SetJump(true); }
void CharAnim::PlatformJump_OnJumpEnd() { SetJump(false); }
void CharAnim::StairClimb_OnClimbStart() { SetJump(true); }
void CharAnim::StairClimb_OnClimbEnd() { SetJump(false); }

void CharAnim::SetJump(bool set) {
    AnimController* a = anim.Get();
    if (!a) return;
    if (set) a->SetTrigger(jump);
    else a->ResetTrigger(jump);
}
