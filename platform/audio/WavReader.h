// WavReader - reads a RIFF/WAVE file of 16-bit PCM (mono or stereo) into an AudioClip.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

// Throws ContentError naming `file` and the part at fault ("RIFF header", "fmt chunk.bitsPerSample",
// "data chunk") with what was found. Chunks other than "fmt " and "data" are skipped.
AudioClip ReadWav(std::string name, std::span<const std::uint8_t> bytes, const std::string& file);
