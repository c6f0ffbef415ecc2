// AudioBackend - where the Audio service sends sounds: a recorder by default, a sound device in the
// window front-end.
#pragma once

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` once at `volume` (0..1); sounds overlap.
    virtual void Play(const AudioClip& clip, float volume) = 0;
};
