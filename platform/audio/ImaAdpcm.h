// ImaAdpcm - decodes IMA ADPCM (4 bits a sample) as WAV files store it (format 0x11): blocks of
// `blockAlign` bytes, each starting with one 4-byte header per channel (first sample, step index), then
// the remaining samples as nibbles, low nibble first, interleaved per channel in runs of 8 samples.
//
// The predictor is inline here so that the sounds tool, which builds without the engine, encodes with
// exactly the rule the game decodes with.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One channel's decoder state: the last sample and the step index (0 to 88).
struct ImaAdpcmPredictor {
    static constexpr std::int16_t kStepSizes[89] = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
        31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
        130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
        544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
        2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
        9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static constexpr int kIndexChanges[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
    static constexpr int kMaxIndex = 88;

    int value = 0;
    int index = 0;

    // The sample that `nibble` (0 to 15) decodes to from this state, leaving the state as it is.
    int Peek(unsigned nibble) const {
        const int step = kStepSizes[index];
        int diff = step >> 3;
        if (nibble & 4) diff += step;
        if (nibble & 2) diff += step >> 1;
        if (nibble & 1) diff += step >> 2;
        return std::clamp(nibble & 8 ? value - diff : value + diff, -32768, 32767);
    }
    // Decodes `nibble` and moves the state on to it.
    std::int16_t Decode(unsigned nibble) {
        value = Peek(nibble);
        index = std::clamp(index + kIndexChanges[nibble & 15], 0, kMaxIndex);
        return static_cast<std::int16_t>(value);
    }
};

// Samples per block and channel that a block of `blockAlign` bytes holds; 0 when the size cannot hold one.
std::size_t ImaAdpcmSamplesPerBlock(std::size_t blockAlign, int channels);

// Decodes `data` (whole blocks, the last one may be shorter) into interleaved 16-bit samples, at most
// `frameLimit` frames (samples per channel). Throws ContentError naming `file` and "data chunk" for a
// block too short to hold its headers or a header with a step index above 88.
std::vector<std::int16_t> DecodeImaAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                                         std::size_t frameLimit, const std::string& file);
// What DecodeImaAdpcm finds, without keeping the samples: the number of frames `data` decodes to and
// the loudest sample's magnitude (0 to 32768); throws the same errors.
struct ImaAdpcmCheck {
    std::size_t frames;
    int loudest;
};
ImaAdpcmCheck CheckImaAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                            std::size_t frameLimit, const std::string& file);
// The number of frames CheckImaAdpcm finds, from the block headers alone (nothing is decoded); throws
// the same errors.
std::size_t CountImaAdpcmFrames(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                                std::size_t frameLimit, const std::string& file);
