// RecordingAudioBackend - keeps the list of sounds played.
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

void RecordingAudioBackend::Play(const AudioClip& clip, float volume) {
    played_.push_back({time_.FrameCount(), clip.Name(), volume});
}
