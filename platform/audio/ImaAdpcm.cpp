// ImaAdpcm - splitting WAV blocks into their headers and nibbles, each channel with its own predictor.
#include "platform/audio/ImaAdpcm.h"

#include <algorithm>

#include "platform/content/ContentError.h"

namespace {

constexpr std::size_t kHeaderBytes = 4;  // per channel and block

// Walks the blocks as DecodeImaAdpcm describes, checking each header; decodes into `out` when given one.
// The number of frames the blocks hold, at most `frameLimit`.
std::size_t WalkBlocks(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign, std::size_t frameLimit,
                       const std::string& file, std::vector<std::int16_t>* out) {
    const auto count = static_cast<std::size_t>(channels);
    const std::size_t headers = kHeaderBytes * count;
    if (out) out->reserve(std::min(frameLimit, data.size() * 2 / std::max<std::size_t>(count, 1) + 1) * count);
    std::vector<ImaAdpcmPredictor> state(count);
    std::size_t frames = 0;
    for (std::size_t start = 0; start < data.size() && frames < frameLimit; start += blockAlign) {
        const auto block = data.subspan(start, std::min(blockAlign, data.size() - start));
        if (block.size() < headers)
            throw ContentError(file, "", "data chunk",
                               "the block at byte " + std::to_string(start) + " is " + std::to_string(block.size()) +
                                   " bytes, too short for its " + std::to_string(headers) + "-byte header");
        for (std::size_t c = 0; c < count; ++c) {
            const auto* h = block.data() + kHeaderBytes * c;
            state[c].value = static_cast<std::int16_t>(h[0] | (h[1] << 8));
            state[c].index = h[2];
            if (state[c].index > ImaAdpcmPredictor::kMaxIndex)
                throw ContentError(file, "", "data chunk",
                                   "the block at byte " + std::to_string(start) + " has step index " +
                                       std::to_string(state[c].index) + ", expected 0 to 88");
            if (out) out->push_back(static_cast<std::int16_t>(state[c].value));
        }
        ++frames;
        // After the headers, each channel in turn gives 4 bytes (8 samples) until the block ends.
        const std::size_t groups = (block.size() - headers) / (4 * count);
        // A mono block cut short may end inside a run of 8; its whole bytes still hold samples.
        const std::size_t tail = count == 1 ? 2 * (block.size() - headers - groups * 4) : 0;
        if (!out) {
            frames += std::min(groups * 8 + tail, frameLimit - frames);
            continue;
        }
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
            out->insert(out->end(), group.begin(), group.begin() + static_cast<std::ptrdiff_t>(take * count));
            frames += take;
        }
        for (std::size_t at = headers + groups * 4; tail > 0 && at < block.size() && frames < frameLimit; ++at) {
            out->push_back(state[0].Decode(block[at] & 0x0F));
            if (++frames < frameLimit) {
                out->push_back(state[0].Decode(block[at] >> 4));
                ++frames;
            }
        }
    }
    return frames;
}

}  // namespace

std::size_t ImaAdpcmSamplesPerBlock(std::size_t blockAlign, int channels) {
    const auto perChannelHeader = kHeaderBytes * static_cast<std::size_t>(channels);
    if (channels <= 0 || blockAlign < perChannelHeader) return 0;
    return (blockAlign - perChannelHeader) * 2 / static_cast<std::size_t>(channels) + 1;
}

std::vector<std::int16_t> DecodeImaAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                                         std::size_t frameLimit, const std::string& file) {
    std::vector<std::int16_t> out;
    WalkBlocks(data, channels, blockAlign, frameLimit, file, &out);
    return out;
}

std::size_t CheckImaAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                          std::size_t frameLimit, const std::string& file) {
    return WalkBlocks(data, channels, blockAlign, frameLimit, file, nullptr);
}
