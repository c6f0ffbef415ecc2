// AudioBackend - where the Audio service sends sounds: a recorder by default, a sound device in the
// window front-end.
#pragma once

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` once at `volume` (0..1); sounds overlap.
    virtual void Play(const AudioClip& clip, float volume) = 0;
    // Loops `clip` at `volume` under the other sounds, in place of any music playing. A backend without
    // music (a test's counter) leaves these three as they are: no music.
    virtual void PlayMusic(const AudioClip& clip, float volume) {
        (void)clip;
        (void)volume;
    }
    virtual void SetMusicVolume(float volume) { (void)volume; }
    virtual void StopMusic() {}
    // Holds every sound and the music where they are (a page gone to the background), and lets them go
    // on again.
    virtual void SetSuspended(bool suspended) { (void)suspended; }
};
