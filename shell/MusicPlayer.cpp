// MusicPlayer - hands its mix and music to the Audio service.
#include "shell/MusicPlayer.h"

#include "platform/audio/Audio.h"
#include "platform/core/World.h"

void MusicPlayer::Fields(FieldVisitor& v) {
    v.Field("music", music, {.tooltip = "The clip that loops as the background music"});
    v.Field("mix", mix, {.tooltip = "The gains of the clips, the music's volume and its ducking"});
}

void MusicPlayer::OnStart() {
    Audio& audio = GetWorld().Service<Audio>();
    if (mix) audio.SetMix(mix.Shared());
    if (music) audio.PlayMusic(music.Shared());
}
