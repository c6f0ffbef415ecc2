// ImaAdpcm - splitting WAV blocks into their headers and nibbles, each channel with its own predictor.
#include "platform/audio/ImaAdpcm.h"

#include <algorithm>
#include <cstdlib>

#include "platform/content/ContentError.h"

namespace {

constexpr std::size_t kHeaderBytes = 4;  // per channel and block

// Keeps the loudest of the samples it is given, or appends them to a vector.
class SampleSink {
public:
    explicit SampleSink(std::vector<std::int16_t>* out) : out_(out) {}
    void Add(std::int16_t s) {
        if (out_) out_->push_back(s);
        else loudest_ = std::max(loudest_, std::abs(static_cast<int>(s)));
    }
    template <typename It>
    void Add(It first, It last) {
        if (out_) out_->insert(out_->end(), first, last);
        else
            for (; first != last; ++first) Add(*first);
    }
    // Whether the samples are kept (not only the loudest measured).
    bool Keeps() const { return out_ != nullptr; }
    void Measure(std::int16_t s) { loudest_ = std::max(loudest_, std::abs(static_cast<int>(s))); }
    int Loudest() const { return loudest_; }

private:
    std::vector<std::int16_t>* out_;
    int loudest_ = 0;
};

// Walks and decodes the blocks as DecodeImaAdpcm describes, checking each header; the samples go to
// `sink`. The number of frames the blocks hold, at most `frameLimit`. Without `decode` only the headers
// are read and the frames counted: no sample is made.
template <bool decode>
std::size_t WalkBlocks(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign, std::size_t frameLimit,
                       const std::string& file, SampleSink& sink) {
    const auto count = static_cast<std::size_t>(channels);
    const std::size_t headers = kHeaderBytes * count;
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
            if constexpr (decode) sink.Add(static_cast<std::int16_t>(state[c].value));
        }
        ++frames;
        // After the headers, each channel in turn gives 4 bytes (8 samples) until the block ends.
        const std::size_t groups = (block.size() - headers) / (4 * count);
        if constexpr (!decode) {
            const std::size_t tail = count == 1 ? 2 * (block.size() - headers - groups * 4) : 0;
            frames += std::min(8 * groups + tail, frameLimit - frames);
            continue;
        }
        std::vector<std::int16_t> group(8 * count);
        for (std::size_t g = 0; g < groups && frames < frameLimit; ++g) {
            const auto* bytes = block.data() + headers + g * 4 * count;
            const std::size_t take = std::min<std::size_t>(8, frameLimit - frames);
            if (!sink.Keeps() && take == 8) {
                // A whole run only measured: no need to lay its samples out in order first.
                for (std::size_t c = 0; c < count; ++c)
                    for (std::size_t i = 0; i < 4; ++i) {
                        const std::uint8_t b = bytes[c * 4 + i];
                        sink.Measure(state[c].Decode(b & 0x0F));
                        sink.Measure(state[c].Decode(b >> 4));
                    }
            } else {
                for (std::size_t c = 0; c < count; ++c)
                    for (std::size_t i = 0; i < 4; ++i) {
                        const std::uint8_t b = bytes[c * 4 + i];
                        group[(2 * i) * count + c] = state[c].Decode(b & 0x0F);
                        group[(2 * i + 1) * count + c] = state[c].Decode(b >> 4);
                    }
                sink.Add(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(take * count));
            }
            frames += take;
        }
        // A mono block cut short may end inside a run of 8; its whole bytes still hold samples.
        for (std::size_t at = headers + groups * 4; count == 1 && at < block.size() && frames < frameLimit; ++at) {
            sink.Add(state[0].Decode(block[at] & 0x0F));
            if (++frames < frameLimit) {
                sink.Add(state[0].Decode(block[at] >> 4));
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
    const auto count = static_cast<std::size_t>(std::max(channels, 1));
    out.reserve(std::min(frameLimit, data.size() * 2 / count + 1) * count);
    SampleSink sink(&out);
    WalkBlocks<true>(data, channels, blockAlign, frameLimit, file, sink);
    return out;
}

ImaAdpcmCheck CheckImaAdpcm(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                            std::size_t frameLimit, const std::string& file) {
    SampleSink sink(nullptr);
    const std::size_t frames = WalkBlocks<true>(data, channels, blockAlign, frameLimit, file, sink);
    return {frames, sink.Loudest()};
}

std::size_t CountImaAdpcmFrames(std::span<const std::uint8_t> data, int channels, std::size_t blockAlign,
                                std::size_t frameLimit, const std::string& file) {
    SampleSink none(nullptr);
    return WalkBlocks<false>(data, channels, blockAlign, frameLimit, file, none);
}
