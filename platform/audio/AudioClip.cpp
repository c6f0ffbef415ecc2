// AudioClip - the clip that waits for its file: one existence check per look until it arrives.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/ImaAdpcm.h"
#include "platform/audio/WavReader.h"
#include "platform/content/ContentError.h"
#include "platform/core/FileBytes.h"

// Loads sound data lazily behind const accessors, filling mutable members on first use. A clip
// passes through up to three states: waiting for a file, holding packed blocks or just the path to
// read them from, and holding plain samples. Arrived makes the first step and Unpacked, which
// calls it, the second. Each step gives up its pending state before trying, so a failure is kept
// as a problem text and leaves the clip silent instead of being retried.
struct AudioClip::Awaited {
    std::filesystem::path file;
    std::string shown;
};

struct AudioClip::PackedBlocks {
    std::vector<std::uint8_t> data;  // empty when they are read again from `file`
    std::size_t blockAlign;
    std::size_t frames;
    std::filesystem::path file;
    std::string shown;
};

AudioClip AudioClip::Packed(std::string name, int sampleRate, int channels, std::vector<std::uint8_t> blocks,
                            std::size_t blockAlign, std::size_t frames) {
    AudioClip clip(std::move(name), sampleRate, channels, {});
    clip.packed_ = std::make_shared<const PackedBlocks>(PackedBlocks{std::move(blocks), blockAlign, frames, {}, {}});
    return clip;
}

AudioClip AudioClip::Arriving(std::string name, std::string file, std::string shown) {
    // Rate and channel count are 1, not 0, because FrameCount and DurationSeconds divide by them:
    // a waiting clip gives 0 / 1 = 0 seconds.
    AudioClip clip(std::move(name), 1, 1, {});
    clip.waitingFor_ = std::make_shared<const Awaited>(Awaited{std::move(file), std::move(shown)});
    return clip;
}

void AudioClip::ReadAgainWhenPlayed(std::string file, std::string shown) {
    if (!packed_) return;
    // The frame count carries over, so FrameCount still answers without touching the disk.
    packed_ = std::make_shared<const PackedBlocks>(
        PackedBlocks{{}, packed_->blockAlign, packed_->frames, std::move(file), std::move(shown)});
}

const AudioClip& AudioClip::Arrived() const {
    if (!waitingFor_) return *this;
    std::error_code error;
    // With the error code passed, a failing check counts as not there yet instead of throwing, and
    // the next look checks again.
    if (!std::filesystem::exists(waitingFor_->file, error)) return *this;
    // Moving empties waitingFor_, so later looks return at once; the local pointer keeps the paths
    // alive for the read.
    const std::shared_ptr<const Awaited> awaited = std::move(waitingFor_);
    try {
        std::string problem;
        const std::optional<std::string> bytes = ReadWholeFile(awaited->file, &problem);
        if (!bytes) throw ContentError(awaited->shown, "", "", problem);
        AudioClip read = ReadWav(name_, AsBytes(*bytes), awaited->shown);
        sampleRate_ = read.sampleRate_;
        channels_ = read.channels_;
        samples_ = std::move(read.samples_);
        packed_ = std::move(read.packed_);
        peak_ = read.peak_;
    } catch (const ContentError& e) {
        problem_ = e.what();
    }
    return *this;
}

const AudioClip& AudioClip::Unpacked() const {
    const AudioClip& clip = Arrived();
    if (!packed_) return clip;
    const std::shared_ptr<const PackedBlocks> blocks = std::move(packed_);
    try {
        if (!blocks->file.empty()) {
            // What the file holds now is played (it was checked when the clip was loaded).
            std::string problem;
            const std::optional<std::string> bytes = ReadWholeFile(blocks->file, &problem);
            if (!bytes) throw ContentError(blocks->shown, "", "", problem);
            const AudioClip read = ReadWav(name_, AsBytes(*bytes), blocks->shown);
            // samples_ is mutable, so this really moves the vector, even out of a const clip.
            samples_ = std::move(read.Unpacked().samples_);
            problem_ = read.problem_;
            // The file may have changed since loading, so its format replaces the old one;
            // FrameCount would otherwise divide by a stale channel count.
            sampleRate_ = read.sampleRate_;
            channels_ = read.channels_;
            peak_ = read.peak_;
        } else {
            samples_ = DecodeImaAdpcm(blocks->data, channels_, blocks->blockAlign, blocks->frames, name_);
        }
    } catch (const ContentError& e) {
        problem_ = e.what();
    }
    return clip;
}

std::size_t AudioClip::FrameCount() const {
    const AudioClip& clip = Arrived();
    // Answers without decoding. Once unpacked, the samples are counted instead: 6 stereo samples
    // make 3 frames.
    if (clip.packed_) return clip.packed_->frames;
    return clip.samples_.size() / static_cast<std::size_t>(clip.channels_);
}

std::size_t AudioClip::HeldBytes() const {
    return samples_.size() * sizeof(std::int16_t) + (packed_ ? packed_->data.size() : 0);
}

float AudioClip::Peak() const {
    const AudioClip& clip = Arrived();
    if (clip.Waiting()) return 0;
    // A negative value means not measured yet. The failure paths below return 0 without storing
    // it, so the next call tries again.
    if (peak_ >= 0) return peak_;
    int loudest = 0;
    if (const std::shared_ptr<const PackedBlocks> blocks = packed_; blocks && !blocks->file.empty()) {
        // Measured on the file as it is now, which is what playing reads.
        std::string problem;
        const std::optional<std::string> bytes = ReadWholeFile(blocks->file, &problem);
        if (!bytes) return 0;
        try {
            return peak_ = ReadWav(name_, AsBytes(*bytes), blocks->shown).Peak();
        } catch (const ContentError&) {
            return 0;
        }
    } else if (blocks) {
        loudest = CheckImaAdpcm(blocks->data, channels_, blocks->blockAlign, blocks->frames, name_).loudest;
    } else {
        for (const std::int16_t s : samples_) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    // A sample of -32768 has magnitude 32768, which divided by 32767 is just over 1, hence the
    // cap.
    return peak_ = std::min(1.0f, static_cast<float>(loudest) / 32767.0f);
}
