// WavFile - encodes 16-bit mono PCM samples as a RIFF WAVE file, and reads such files back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// The bytes of a canonical 44-byte-header WAVE file: one "fmt " chunk (PCM, 1 channel, 16 bits) and one
// "data" chunk of the samples, little-endian.
std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

// Writes EncodeWav's bytes to `path` (under a temporary name, then renamed); throws std::runtime_error
// naming the file when it cannot.
void WriteWavFile(const std::filesystem::path& path, std::span<const std::int16_t> samples, int sampleRate);

// Writes finished WAV bytes to `path` the same way.
void WriteWavBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

struct MonoPcm {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// Reads a 16-bit mono PCM WAV file (as espeak-ng writes them); throws std::runtime_error naming the file
// for anything else.
MonoPcm ReadMonoPcmWavFile(const std::filesystem::path& path);
