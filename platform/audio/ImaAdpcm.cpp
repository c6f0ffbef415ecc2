// ImaAdpcm - the standard IMA step and index tables and the per-nibble predictor update.
#include "platform/audio/ImaAdpcm.h"

#include <algorithm>

#include "platform/content/ContentError.h"

namespace {

constexpr std::int16_t kStepSizes[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kIndexChanges[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr std::size_t kHeaderBytes = 4;  // per channel and block

struct Channel {
    int predictor = 0;
    int index = 0;

    std::int16_t Decode(unsigned nibble) {
        const int step = kStepSizes[index];
        int diff = step >> 3;
        if (nibble & 4) diff += step;
        if (nibble & 2) diff += step >> 1;
        if (nibble & 1) diff += step >> 2;
        predictor = std::clamp(nibble & 8 ? predictor - diff : predictor + diff, -32768, 32767);
        index = std::clamp(index + kIndexChanges[nibble & 15], 0, 88);
        return static_cast<std::int16_t>(predictor);
    }
};

}  // namespace

std::size_t ImaAdpcmSamplesPerBlock(std::size_t blockAlign, int channels) {
    const auto perChannelHeader = kHeaderBytes * static_cast<std::size_t>(channels);
    if (channels <= 0 || blockAlign < perChannelHeader) return 0;
    return (blockAlign - perChannelHeader) * 2 / static_cast<std::size_t>(channels) + 1;
}

std::vector<std::int16_t> DecodeImaAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                                         std::size_t frameLimit, const std::string& file) {
    const auto count = static_cast<std::size_t>(channels);
    const std::size_t headers = kHeaderBytes * count;
    std::vector<std::int16_t> out;
    out.reserve(std::min(frameLimit, data.size() * 2 / std::max<std::size_t>(count, 1) + 1) * count);
    std::vector<Channel> state(count);
    std::size_t frames = 0;
    for (std::size_t start = 0; start < data.size() && frames < frameLimit; start += blockAlign) {
        const auto block = data.subspan(start, std::min(blockAlign, data.size() - start));
        if (block.size() < headers)
            throw ContentError(file, "", "data chunk",
                               "the block at byte " + std::to_string(start) + " is " + std::to_string(block.size()) +
                                   " bytes, too short for its " + std::to_string(headers) + "-byte header");
        for (std::size_t c = 0; c < count; ++c) {
            const auto* h = block.data() + kHeaderBytes * c;
            state[c].predictor = static_cast<std::int16_t>(h[0] | (h[1] << 8));
            state[c].index = h[2];
            if (state[c].index > 88)
                throw ContentError(file, "", "data chunk",
                                   "the block at byte " + std::to_string(start) + " has step index " +
                                       std::to_string(state[c].index) + ", expected 0 to 88");
            out.push_back(static_cast<std::int16_t>(state[c].predictor));
        }
        ++frames;
        // After the headers, each channel in turn gives 4 bytes (8 samples) until the block ends.
        const std::size_t groups = (block.size() - headers) / (4 * count);
        std::vector<std::int16_t> group(8 * count);
        for (std::size_t g = 0; g < groups && frames < frameLimit; ++g) {
            const auto* bytes = block.data() + headers + g * 4 * count;
            for (std::size_t c = 0; c < count; ++c)
                for (std::size_t i = 0; i < 4; ++i) {
                    const std::uint8_t b = bytes[c * 4 + i];
                    group[(2 * i) * count + c] = state[c].Decode(b & 0x0F);
                    group[(2 * i + 1) * count + c] = state[c].Decode(b >> 4);
                }
            const std::size_t take = std::min<std::size_t>(8, frameLimit - frames);
            out.insert(out.end(), group.begin(), group.begin() + static_cast<std::ptrdiff_t>(take * count));
            frames += take;
        }
        // A mono block cut short may end inside a run of 8; its whole bytes still hold samples.
        if (count == 1)
            for (std::size_t at = headers + groups * 4; at < block.size() && frames < frameLimit; ++at) {
                out.push_back(state[0].Decode(block[at] & 0x0F));
                if (++frames < frameLimit) {
                    out.push_back(state[0].Decode(block[at] >> 4));
                    ++frames;
                }
            }
    }
    return out;
}
