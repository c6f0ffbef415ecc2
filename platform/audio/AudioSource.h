// AudioSource - plays sounds from its object: its own `clip`, or any clip once (a word's sound).
//
// A source that is disabled or on an inactive object plays nothing and writes one log line per call.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/content/AssetRef.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1;
    bool playOnStart = false;

    // Plays `other` once at this source's volume times `volumeScale`.
    void PlayOneShot(const AudioClip& other, float volumeScale = 1);
    // Plays `clip`; without one, writes a log line and plays nothing.
    void Play();

    void Fields(FieldVisitor& v) override {
        v.Field("clip", clip);
        v.Field("volume", volume, {.hasRange = true, .rangeMin = 0, .rangeMax = 1});
        v.Field("playOnStart", playOnStart);
    }
    void OnStart() override {
        if (playOnStart) Play();
    }

private:
    bool CanPlay(const char* what);
};
