// PuzzleSounds - the puzzle's sound cues: a clip when a tile joins the chain, when a drag back unties
// one, when a finger-up on no word lets the chain go, when a listed word's object is made, and when the
// win or the lose panel shows; each played once through one audio source when its event is raised.
//
// A chain let go with the reject shake already has RopeLinker's reject sound, so `released` is for a
// chain that simply drops (a single tile). The spoken word is RopeLinker's own. A cue without a clip
// stays silent.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/content/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AudioSource;

class PuzzleSounds : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    Ref<AudioSource> source;  // plays every cue
    AssetRef<AudioClip> linked;
    AssetRef<AudioClip> unlinked;
    AssetRef<AudioClip> released;
    AssetRef<AudioClip> wordMade;
    AssetRef<AudioClip> win;
    AssetRef<AudioClip> lose;

    void Fields(FieldVisitor& v) override;
    // Listens from its creation, so a touch in the scene's first frame is heard.
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Play(const AssetRef<AudioClip>& clip);

    void RopeLinker_OnTileLinked();
    void RopeLinker_OnTileUnlinked();
    void RopeLinker_OnChainReleased(bool rejected);
    void RopeLinker_OnWordMade();
    void WordManager_OnWinShown();
    void WordManager_OnLoseShown();
};
