// WavReader - reads a RIFF/WAVE file of 16-bit PCM or 4-bit IMA ADPCM (mono or stereo) into an AudioClip.
// The build stores its spoken words and interface sounds as IMA ADPCM, a quarter of PCM's size.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

// Throws ContentError naming `file` and the part at fault ("RIFF header", "fmt chunk.bitsPerSample",
// "data chunk") with what was found. A "fact" chunk gives an ADPCM file's sample count (its last
// block may be padded); other chunks are skipped.
AudioClip ReadWav(std::string name, std::span<const std::uint8_t> bytes, const std::string& file);
