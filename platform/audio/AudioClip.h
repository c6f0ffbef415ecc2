// AudioClip - a sound in memory: 16-bit PCM samples, mono or stereo, at a sample rate.
// Loaded from content/sounds/NAME.wav as the asset kind "clip".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr const char* kAssetKind = "clip";

    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Interleaved samples: left, right, left, right... for stereo.
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    // Samples per channel.
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double DurationSeconds() const { return static_cast<double>(FrameCount()) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};
