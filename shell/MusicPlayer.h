// MusicPlayer - a scene's background music and its mix: at its start it hands the world's audio the
// mix (every clip's gain, the music's volume and ducking) and the music to loop. The same music already
// playing from the scene before goes on without a break; the music switch of the settings mutes it.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundMix.h"
#include "platform/content/AssetRef.h"
#include "platform/core/Component.h"

class MusicPlayer : public Component {
public:
    AssetRef<AudioClip> music;  // looped; none: the scene keeps whatever music plays
    AssetRef<SoundMix> mix;     // none: the mix in use stays

    void Fields(FieldVisitor& v) override;
    void OnStart() override;
};
