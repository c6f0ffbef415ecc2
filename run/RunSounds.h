// RunSounds - the run's sound cues: a clip for the start of play, a climb, a jump, a landing, a trap
// hit, a fall and the finish, each played once through one audio source when its event is raised.
//
// A jump that starts after the run has ended is a fall (the runner missed its landing); the end of a
// jump while the runner is alive is a landing. A cue without a clip stays silent.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/content/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AudioSource;

class RunSounds : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    Ref<AudioSource> source;  // plays every cue
    AssetRef<AudioClip> start;
    AssetRef<AudioClip> climb;
    AssetRef<AudioClip> jump;
    AssetRef<AudioClip> land;
    AssetRef<AudioClip> trapHit;
    AssetRef<AudioClip> fall;
    AssetRef<AudioClip> finish;

    void Fields(FieldVisitor& v) override;
    // Listens from its creation, so a touch in the scene's first frame is heard.
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Play(const AssetRef<AudioClip>& clip);

    void LevelManager_OnStartedPlaying();
    void StairClimb_OnClimbStart();
    void PlatformJump_OnJumpStart();
    void PlatformJump_OnJumpEnd();
    void TrapChecker_OnTrapHit();
    void FinishChecker_OnFinish();
};
