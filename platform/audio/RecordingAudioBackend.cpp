// RecordingAudioBackend - keeps the list of sounds played and the music's state.
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

void RecordingAudioBackend::Play(const AudioClip& clip, float volume) {
    played_.push_back({time_.FrameCount(), clip.Name(), volume, time_.UnscaledTime()});
}

void RecordingAudioBackend::PlayMusic(const AudioClip& clip, float volume) {
    music_ = clip.Name();
    musicVolume_ = volume;
    musicStarts_.push_back({time_.FrameCount(), clip.Name(), volume, time_.UnscaledTime()});
}
