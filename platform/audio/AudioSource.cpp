// AudioSource - hands its sounds to the world's Audio service.
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

// Passes sounds on to the world's Audio service only while the source is enabled and active;
// otherwise the refused call is logged under its name.
bool AudioSource::CanPlay(const char* what) {
    if (IsActiveAndEnabled()) return true;
    GetWorld().Log().Write(std::string("AUDIO: ") + Object().Path() + ": " + what +
                           " on a disabled or inactive audio source plays nothing");
    return false;
}

void AudioSource::PlayOneShot(const AudioClip& other, float volumeScale) {
    // The two volumes multiply: 0.5 scaled by 0.5 asks for 0.25.
    if (CanPlay("PlayOneShot")) GetWorld().Service<Audio>().Play(other, volume * volumeScale);
}

void AudioSource::Play() {
    // Checked first, as clip is dereferenced below.
    if (!clip) {
        GetWorld().Log().Write("AUDIO: " + Object().Path() + ": Play() with no clip set plays nothing");
        return;
    }
    if (CanPlay("Play")) GetWorld().Service<Audio>().Play(*clip, volume);
}
