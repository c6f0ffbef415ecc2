// ImaAdpcm - decodes IMA ADPCM (4 bits a sample) as WAV files store it (format 0x11): blocks of
// `blockAlign` bytes, each starting with one 4-byte header per channel (first sample, step index), then
// the remaining samples as nibbles, low nibble first, interleaved per channel in runs of 8 samples.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Samples per block and channel that a block of `blockAlign` bytes holds; 0 when the size cannot hold one.
std::size_t ImaAdpcmSamplesPerBlock(std::size_t blockAlign, int channels);

// Decodes `data` (whole blocks, the last one may be shorter) into interleaved 16-bit samples, at most
// `frameLimit` frames (samples per channel). Throws ContentError naming `file` and "data chunk" for a
// block too short to hold its headers or a header with a step index above 88.
std::vector<std::int16_t> DecodeImaAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                                         std::size_t frameLimit, const std::string& file);
