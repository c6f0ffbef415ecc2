// RecordingAudioBackend - the default audio backend: plays nothing, remembers every sound in order, and
// what the music does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

class Time;

struct PlayedSound {
    std::int64_t frame = 0;
    std::string clip;
    float volume = 1;
    double time = 0;  // the world's real seconds when it started

    bool operator==(const PlayedSound&) const = default;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    explicit RecordingAudioBackend(const Time& time) : time_(time) {}
    void Play(const AudioClip& clip, float volume) override;
    const std::vector<PlayedSound>& Played() const { return played_; }

    void PlayMusic(const AudioClip& clip, float volume) override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    void StopMusic() override { music_.clear(); }
    void SetSuspended(bool suspended) override { suspended_ = suspended; }
    bool Suspended() const { return suspended_; }
    // The looping music's clip (empty when none plays) and its volume now.
    const std::string& Music() const { return music_; }
    float MusicVolume() const { return musicVolume_; }
    // Every start of a music loop, in order.
    const std::vector<PlayedSound>& MusicStarts() const { return musicStarts_; }

private:
    const Time& time_;
    std::vector<PlayedSound> played_;
    std::string music_;
    float musicVolume_ = 0;
    std::vector<PlayedSound> musicStarts_;
    bool suspended_ = false;
};
