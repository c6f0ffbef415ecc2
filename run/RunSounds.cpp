// RunSounds - one clip per event of the run, played through the source.
#include "run/RunSounds.h"

#include "platform/audio/AudioSource.h"
#include "run/FinishChecker.h"
#include "run/LevelManager.h"
#include "run/Movement.h"
#include "run/PlatformJump.h"
#include "run/StairClimb.h"
#include "run/TrapChecker.h"

// Turns events of the run into one-shot clips. OnCreate ties each event to a handler, the handler
// picks a clip, and Play sends it to the shared source. The two jump handlers also read
// Movement::IsAlive, so what is heard there depends on whether the run is still on when the event
// is raised.
void RunSounds::Fields(FieldVisitor& v) {
    v.Field("source", source, {.tooltip = "The audio source that plays every cue"});
    v.Field("start", start, {.tooltip = "At the touch that starts a level"});
    v.Field("climb", climb, {.tooltip = "When the runner starts climbing a step"});
    v.Field("jump", jump, {.tooltip = "When the runner jumps a gap"});
    v.Field("land", land, {.tooltip = "When the runner lands after a jump"});
    v.Field("trapHit", trapHit, {.tooltip = "When the runner hits a trap"});
    v.Field("fall", fall, {.tooltip = "When the runner misses a landing and falls"});
    v.Field("finish", finish, {.tooltip = "When the runner reaches the finish"});
}

void RunSounds::OnCreate() {
    LevelManager::OnStartedPlaying.Subscribe(this, &RunSounds::LevelManager_OnStartedPlaying);
    StairClimb::OnClimbStart.Subscribe(this, &RunSounds::StairClimb_OnClimbStart);
    PlatformJump::OnJumpStart.Subscribe(this, &RunSounds::PlatformJump_OnJumpStart);
    PlatformJump::OnJumpEnd.Subscribe(this, &RunSounds::PlatformJump_OnJumpEnd);
    TrapChecker::OnTrapHit.Subscribe(this, &RunSounds::TrapChecker_OnTrapHit);
    FinishChecker::OnFinish.Subscribe(this, &RunSounds::FinishChecker_OnFinish);
}

void RunSounds::OnDestroy() {
    // The events are static members and outlive this component, so each subscription made in
    // OnCreate needs its match here, with the same handler. A new cue needs a line in both places.
    LevelManager::OnStartedPlaying.Unsubscribe(this, &RunSounds::LevelManager_OnStartedPlaying);
    StairClimb::OnClimbStart.Unsubscribe(this, &RunSounds::StairClimb_OnClimbStart);
    PlatformJump::OnJumpStart.Unsubscribe(this, &RunSounds::PlatformJump_OnJumpStart);
    PlatformJump::OnJumpEnd.Unsubscribe(this, &RunSounds::PlatformJump_OnJumpEnd);
    TrapChecker::OnTrapHit.Unsubscribe(this, &RunSounds::TrapChecker_OnTrapHit);
    FinishChecker::OnFinish.Unsubscribe(this, &RunSounds::FinishChecker_OnFinish);
}

void RunSounds::Play(const AssetRef<AudioClip>& clip) {
    AudioSource* s = source.Get();
    // Without a source or a clip the cue is skipped, so a scene may leave some of them unset.
    if (s && clip) s->PlayOneShot(*clip);
}

void RunSounds::LevelManager_OnStartedPlaying() { Play(start); }
void RunSounds::StairClimb_OnClimbStart() { Play(climb); }
// IsAlive has to be false before OnJumpStart is raised for a missed landing, otherwise the jump
// clip plays in place of the fall.
void RunSounds::PlatformJump_OnJumpStart() { Play(Movement::IsAlive.In(GetWorld()) ? jump : fall); }
void RunSounds::PlatformJump_OnJumpEnd() {
    // A jump that ends after the runner's death makes no landing sound.
    if (Movement::IsAlive.In(GetWorld())) Play(land);
}
// Needs no check of IsAlive: TrapChecker raises this event just before it clears the flag.
void RunSounds::TrapChecker_OnTrapHit() { Play(trapHit); }
void RunSounds::FinishChecker_OnFinish() { Play(finish); }
