// ImaAdpcmWav - each nibble is the one of the 16 whose decoded sample lands nearest the input (the
// decoder's rule is fixed, so the encoder only chooses codes); the step index carries across blocks.
#include "tools/sounds/ImaAdpcmWav.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/audio/ImaAdpcm.h"

namespace {

// Each nibble is the code whose decoded sample lands nearest `sample`; the state then moves on to it.
unsigned EncodeNearest(ImaAdpcmPredictor& predictor, int sample) {
    unsigned best = 0;
    int bestError = -1;
    for (unsigned nibble = 0; nibble < 16; ++nibble) {
        const int error = std::abs(predictor.Peek(nibble) - sample);
        if (bestError < 0 || error < bestError) {
            best = nibble;
            bestError = error;
        }
    }
    predictor.Decode(best);
    return best;
}

void PutU16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Byte by byte: GCC 12 at -O3 takes a four-byte range insert into a fresh vector for an overflow.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeImaAdpcmWav(std::span<const std::int16_t> samples, int sampleRate, int blockAlign) {
    if (sampleRate <= 0) {
        throw std::invalid_argument("EncodeImaAdpcmWav: the sample rate must be positive");
    }
    if (blockAlign <= 4 || blockAlign % 4 != 0 || blockAlign > 32768) {
        throw std::invalid_argument("EncodeImaAdpcmWav: the block size " + std::to_string(blockAlign) +
                                    " is not a multiple of 4 bytes between 8 and 32768");
    }
    const auto perBlock = static_cast<std::size_t>((blockAlign - 4) * 2 + 1);
    const std::size_t blocks = std::max<std::size_t>(1, (samples.size() + perBlock - 1) / perBlock);

    std::vector<std::uint8_t> data;
    data.reserve(blocks * static_cast<std::size_t>(blockAlign));
    ImaAdpcmPredictor predictor;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t start = b * perBlock;
        const auto at = [&](std::size_t i) { return start + i < samples.size() ? samples[start + i] : std::int16_t{0}; };
        predictor.value = at(0);
        PutU16(data, static_cast<std::uint16_t>(predictor.value));
        data.push_back(static_cast<std::uint8_t>(predictor.index));
        data.push_back(0);
        for (std::size_t i = 1; i < perBlock; i += 2) {
            const unsigned low = EncodeNearest(predictor, at(i));
            const unsigned high = EncodeNearest(predictor, at(i + 1));
            data.push_back(static_cast<std::uint8_t>(low | (high << 4)));
        }
    }

    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(60 + data.size());
    PutTag(out, "RIFF");
    PutU32(out, static_cast<std::uint32_t>(4 + (8 + 20) + (8 + 4) + (8 + data.size())));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 20);
    PutU16(out, 0x11);  // IMA ADPCM
    PutU16(out, 1);     // mono
    PutU32(out, rate);
    PutU32(out, static_cast<std::uint32_t>(rate * static_cast<std::uint32_t>(blockAlign) / perBlock));  // bytes a second
    PutU16(out, static_cast<unsigned>(blockAlign));
    PutU16(out, 4);  // bits per sample
    PutU16(out, 2);  // extra format bytes:
    PutU16(out, static_cast<unsigned>(perBlock));
    PutTag(out, "fact");
    PutU32(out, 4);
    PutU32(out, static_cast<std::uint32_t>(samples.size()));
    PutTag(out, "data");
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}
