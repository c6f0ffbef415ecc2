// Audio - the world's sound output: every sound goes through Play, is traced ("sound") and handed to the
// backend. The default backend records; the window front-end plugs in a device backend.
//
// Beside the sounds that play once there is one music clip, looping under them. A mix (SoundMix) sets
// each clip's gain and the music's volume, and ducks the music while the spoken word plays. The mixer
// keeps the sum under full scale: a sound whose peak, added to the peaks of every sound still playing
// and of the music, would pass full scale plays only as loud as the room left ("limited" in the trace).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SoundMix.h"
#include "platform/core/WorldService.h"

class Audio : public WorldService {
public:
    explicit Audio(World& world);

    // Plays `clip` once at `volume` (limited to 0..1) times the mix's gain for it. While effects are
    // muted the sound is traced (with "muted") and not played.
    void Play(const AudioClip& clip, float volume);
    // The player's sound-effects switch; sounds play unless it is set. The music has its own switch.
    void SetEffectsMuted(bool muted) { effectsMuted_ = muted; }
    bool EffectsMuted() const { return effectsMuted_; }

    // The gains in use from now on (the default mix plays everything as asked).
    void SetMix(std::shared_ptr<const SoundMix> mix);
    const SoundMix& Mix() const { return *mix_; }

    // Loops `clip` as the music at the mix's music volume. The music already playing goes on unbroken
    // when it is the same clip (a scene load keeps it); another clip replaces it. A clip still waiting
    // for its file starts once the file is there.
    void PlayMusic(std::shared_ptr<const AudioClip> clip);
    void StopMusic();
    // The player's music switch: muting stops the music, unmuting starts it again from its beginning.
    void SetMusicMuted(bool muted);
    bool MusicMuted() const { return musicMuted_; }
    // The music asked for, or nullptr; whether it sounds now (not muted, its file there).
    const AudioClip* Music() const { return music_.get(); }
    bool MusicPlaying() const { return musicStarted_; }
    // The music's ducking factor now: 1, or down to the mix's duckTo while the spoken word plays.
    float MusicDuck() const { return duck_; }

    // Holds everything that sounds while the game is out of sight (a hidden web page), and resumes it.
    void SetSuspended(bool suspended);
    bool Suspended() const { return suspended_; }

    // Fades the ducking, and starts music whose file has arrived.
    void OnEndOfFrame() override;

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }
    // The recording backend while it is the one in use (the default), else nullptr.
    const RecordingAudioBackend* Recording() const;

private:
    struct Sounding {
        std::string clip;
        double endsAt = 0;  // real seconds of the world's clock
        float level = 0;    // peak times volume
    };

    void StartMusicIfReady();
    void TraceMusic(const char* what);
    // The peaks of the sounds still playing and of the music, added up.
    float LevelInUse();
    float MusicVolume() const { return mix_->music * duck_; }

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::set<std::string> unreadable_;  // clips whose broken file has been reported
    bool effectsMuted_ = false;
    std::shared_ptr<const SoundMix> mix_;
    std::vector<Sounding> sounding_;
    std::shared_ptr<const AudioClip> music_;
    bool musicMuted_ = false;
    bool musicStarted_ = false;  // the backend loops music_
    float duck_ = 1;
    bool suspended_ = false;
};
