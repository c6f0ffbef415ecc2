// RecordingAudioBackend - the default audio backend: plays nothing, remembers every sound in order.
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

    bool operator==(const PlayedSound&) const = default;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    explicit RecordingAudioBackend(const Time& time) : time_(time) {}
    void Play(const AudioClip& clip, float volume) override;
    const std::vector<PlayedSound>& Played() const { return played_; }

private:
    const Time& time_;
    std::vector<PlayedSound> played_;
};
