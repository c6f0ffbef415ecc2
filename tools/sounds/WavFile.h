// WavFile - encodes 16-bit mono PCM samples as a RIFF WAVE file.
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
