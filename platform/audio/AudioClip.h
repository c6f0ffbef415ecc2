// AudioClip - a sound in memory: 16-bit PCM samples, mono or stereo, at a sample rate.
// Loaded from content/sounds/NAME.wav as the asset kind "clip".
//
// A clip read from IMA ADPCM keeps the file's blocks, a quarter of the samples' size, or only the file's
// name, and decodes them the first time its samples are asked for (most spoken words of a catalogue are
// never played in a session).
//
// A clip may also be waiting for its file (a web page fetches the spoken words after its first frame):
// it is silent, with no samples, until the file is there; the first look after that reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr const char* kAssetKind = "clip";

    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

    // A clip that reads `file` (shown as `shown` in messages) once it exists.
    static AudioClip Arriving(std::string name, std::string file, std::string shown);
    // A clip of IMA ADPCM blocks (see DecodeImaAdpcm), decoded when its samples are first asked for;
    // `frames` is the number the blocks decode to (the reader checks the blocks while the file is at
    // hand). Its peak (see Peak) is measured when first asked for, without keeping the samples.
    static AudioClip Packed(std::string name, int sampleRate, int channels, std::vector<std::uint8_t> blocks,
                            std::size_t blockAlign, std::size_t frames);
    // For a packed clip read from `file` (shown as `shown` in messages), which stays on disk: lets go of
    // its blocks, to read the file again when its samples are first asked for. A file that is gone or
    // broken by then leaves the clip silent, with Problem() saying why. Other clips stay as they are.
    void ReadAgainWhenPlayed(std::string file, std::string shown);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return Arrived().sampleRate_; }
    int Channels() const { return Arrived().channels_; }
    // Interleaved samples: left, right, left, right... for stereo. Empty while the file is awaited.
    const std::vector<std::int16_t>& Samples() const { return Unpacked().samples_; }
    // Samples per channel.
    std::size_t FrameCount() const;
    double DurationSeconds() const { return static_cast<double>(FrameCount()) / SampleRate(); }
    // The loudest sample as a share of full scale, 0..1 (0 while the file is awaited). A packed clip
    // that is read again when played reads its file for it (0 when that fails; playing then reports it).
    float Peak() const;

    // True while the file is awaited.
    bool Waiting() const { return Arrived().waitingFor_ != nullptr; }
    // Why a file that arrived could not be read (the clip stays silent); empty when it could.
    const std::string& Problem() const { return Arrived().problem_; }
    // The bytes its sound takes in memory now: the samples, or the blocks they are still packed in.
    std::size_t HeldBytes() const;

private:
    struct Awaited;  // the file and its name for messages (in the .cpp, to keep <filesystem> out of here)
    struct PackedBlocks;

    // Reads the awaited file when it has arrived; the clip itself otherwise.
    const AudioClip& Arrived() const;
    // Arrived, with its blocks decoded into samples.
    const AudioClip& Unpacked() const;

    std::string name_;
    // Mutable only while a file is awaited: filled once, when it arrives.
    mutable int sampleRate_;
    mutable int channels_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::shared_ptr<const Awaited> waitingFor_;
    mutable std::shared_ptr<const PackedBlocks> packed_;  // until the samples are first asked for
    mutable std::string problem_;
    mutable float peak_ = -1;  // Peak, once measured
};
