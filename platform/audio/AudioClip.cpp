// AudioClip - the clip that waits for its file: one existence check per look until it arrives.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/WavReader.h"
#include "platform/content/ContentError.h"
#include "platform/core/FileBytes.h"

struct AudioClip::Awaited {
    std::filesystem::path file;
    std::string shown;
};

AudioClip AudioClip::Arriving(std::string name, std::string file, std::string shown) {
    AudioClip clip(std::move(name), 1, 1, {});
    clip.waitingFor_ = std::make_shared<const Awaited>(Awaited{std::move(file), std::move(shown)});
    return clip;
}

const AudioClip& AudioClip::Arrived() const {
    if (!waitingFor_) return *this;
    std::error_code error;
    if (!std::filesystem::exists(waitingFor_->file, error)) return *this;
    const std::shared_ptr<const Awaited> awaited = std::move(waitingFor_);
    try {
        std::string problem;
        const std::optional<std::string> bytes = ReadWholeFile(awaited->file, &problem);
        if (!bytes) throw ContentError(awaited->shown, "", "", problem);
        AudioClip read = ReadWav(name_, AsBytes(*bytes), awaited->shown);
        sampleRate_ = read.sampleRate_;
        channels_ = read.channels_;
        samples_ = std::move(read.samples_);
    } catch (const ContentError& e) {
        problem_ = e.what();
    }
    return *this;
}

float AudioClip::Peak() const {
    const AudioClip& clip = Arrived();
    if (clip.Waiting()) return 0;
    if (peak_ < 0) {
        int loudest = 0;
        for (const std::int16_t s : clip.samples_) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        peak_ = std::min(1.0f, static_cast<float>(loudest) / 32767.0f);
    }
    return peak_;
}
