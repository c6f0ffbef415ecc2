// ImaAdpcmWav - encodes 16-bit mono samples as an IMA ADPCM WAV file (format 0x11, 4 bits a sample, a
// quarter of PCM's size), the form the game's clips ship in; sox and the game's reader decode it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Blocks of `blockAlign` bytes (a multiple of 4 above 4): a header holding the block's first sample and
// step index, then two samples a byte. The last block is padded with silence-coded nibbles, and a "fact"
// chunk gives the true sample count. Throws std::invalid_argument for a bad rate or block size.
std::vector<std::uint8_t> EncodeImaAdpcmWav(std::span<const std::int16_t> samples, int sampleRate,
                                            int blockAlign = 256);
