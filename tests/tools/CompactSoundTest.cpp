// Tests of the compact sound forms: the IMA ADPCM encoder's files decode in sox (an independent decoder)
// close to the input, the resampler keeps what the new rate can hold and removes what it cannot, and
// silence is trimmed from a clip's ends only.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"
#include "tools/sounds/ImaAdpcmWav.h"
#include "tools/sounds/Resample.h"
#include "tools/sounds/WavFile.h"
#include "tools/speech/ChildProcess.h"

namespace {

std::vector<std::int16_t> Tone(double hertz, int rate, std::size_t count, double amplitude) {
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / rate)));
    return out;
}

double Rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32767;
}

// Decodes `wav` with sox into 16-bit samples (sox ignores the "fact" count, so it gives whole blocks).
std::vector<std::int16_t> DecodeWithSox(const ScratchFolder& folder, const std::vector<std::uint8_t>& wav) {
    const auto in = folder.Path() / "in.wav", out = folder.Path() / "out.s16";
    WriteWavBytes(in, wav);
    ChildProcess sox({WORDRUN_SOX, in.string(), "-t", "raw", "-e", "signed", "-b", "16", out.string()});
    EXPECT_TRUE(sox.Wait().Succeeded());
    std::ifstream file(out, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
    return samples;
}

TEST(ImaAdpcmWav, SoxDecodesItCloseToTheInputAtAQuarterOfTheSize) {
    const ScratchFolder folder;
    struct Case {
        const char* what;
        std::vector<std::int16_t> samples;
        double errorShare;  // of the signal's level that the error may reach
    };
    std::vector<std::int16_t> loudThenQuiet = Tone(440, 11025, 3000, 0.9);
    const std::vector<std::int16_t> quiet = Tone(300, 11025, 3000, 0.02);
    loudThenQuiet.insert(loudThenQuiet.end(), quiet.begin(), quiet.end());
    const Case cases[] = {
        {"one block", Tone(700, 11025, 505, 0.5), 0.1},
        {"loud then quiet, blocks carrying the step size", loudThenQuiet, 0.1},
        {"full-scale square wave", [] {
             std::vector<std::int16_t> s(2000);
             for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 40) % 2 ? 32767 : -32768;
             return s;
         }(), 0.2},  // jumps are what ADPCM follows worst
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> wav = EncodeImaAdpcmWav(c.samples, 11025);
        EXPECT_LT(wav.size(), 100 + c.samples.size() / 2 + 256) << "4 bits a sample, at most one padded block";
        const std::vector<std::int16_t> decoded = DecodeWithSox(folder, wav);
        ASSERT_GE(decoded.size(), c.samples.size());
        // Block by block (a quiet block is judged alone), after the first samples, where the step size
        // grows from its smallest; no block may fall behind the signal's level.
        for (std::size_t from = 0; from < c.samples.size(); from += 505) {
            const std::size_t start = std::max<std::size_t>(from, 64), to = std::min(c.samples.size(), from + 505);
            std::vector<std::int16_t> error(to - start);
            for (std::size_t i = start; i < to; ++i) error[i - start] = static_cast<std::int16_t>(c.samples[i] - decoded[i]);
            EXPECT_LT(Rms(error, 0, error.size()), c.errorShare * Rms(c.samples, start, to) + 2.0 / 32767)
                << "block at " << from;
        }
    }
    EXPECT_THROW(EncodeImaAdpcmWav(Tone(1, 8000, 10, 0.1), 8000, 6), std::invalid_argument);
}

TEST(Resample, KeepsToneBelowTheNewHalfRateAndRemovesToneAbove) {
    struct Case {
        double hertz;
        int from, to;
        double keptShare;  // of the tone's level, after resampling
    };
    const Case cases[] = {
        {1000, 22050, 11025, 1.0}, {4000, 22050, 11025, 1.0}, {7000, 22050, 11025, 0.0},
        {9000, 44100, 22050, 1.0}, {15000, 44100, 22050, 0.0}, {1000, 11025, 22050, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hertz) + " Hz, " + std::to_string(c.from) + " -> " + std::to_string(c.to));
        const std::vector<std::int16_t> in = Tone(c.hertz, c.from, static_cast<std::size_t>(c.from / 2), 0.5);
        const std::vector<std::int16_t> out = Resample(in, c.from, c.to);
        ASSERT_NEAR(static_cast<double>(out.size()), c.to / 2.0, 1);
        // Away from the ends, where the filter runs out of input.
        const double level = Rms(out, out.size() / 8, out.size() * 7 / 8) / (0.5 / std::sqrt(2.0));
        EXPECT_NEAR(level, c.keptShare, 0.05);
    }
}

TEST(Resample, TrimSilenceCutsQuietEndsAndKeepsTheMargins) {
    std::vector<std::int16_t> clip(1000, 5);                     // hiss well under 1 % of full scale
    for (std::size_t i = 300; i < 600; ++i) clip[i] = i % 2 ? 8000 : -8000;
    clip[450] = 3;                                                // a quiet sample inside the sound stays
    const std::vector<std::int16_t> trimmed = TrimSilence(clip, 1000, 0.01, 0.010, 0.040);
    ASSERT_EQ(trimmed.size(), 10u + 300u + 40u);
    EXPECT_EQ(trimmed[10], -8000);
    EXPECT_EQ(trimmed[160], 3);
    EXPECT_EQ(TrimSilence(std::vector<std::int16_t>(50, 0), 1000, 0.01, 0.01, 0.04).size(), 1u);
    // A sound at the very start keeps no margin it does not have.
    EXPECT_EQ(TrimSilence(std::vector<std::int16_t>{9000, 9000, 0, 0}, 1000, 0.01, 0.01, 0.001).size(), 3u);
}

}  // namespace
