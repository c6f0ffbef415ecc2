// Tests of the background music: a loop of the stated length at any rate, loud enough and even, and
// without a seam: the step from its last sample to its first is like any other step inside it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "tools/sounds/MusicLoop.h"
#include "tools/sounds/Resample.h"
#include "tools/sounds/SoundRecipes.h"

namespace {

double Level(std::int16_t sample) { return sample / 32767.0; }

// The second difference at each sample, reading the samples as a loop: large where the wave breaks.
std::vector<double> Curvatures(const std::vector<std::int16_t>& loop) {
    const std::size_t n = loop.size();
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::abs(Level(loop[(i + 1) % n]) - 2 * Level(loop[i]) + Level(loop[(i + n - 1) % n]));
    return out;
}

// How the seam compares with the loop's own steps: the seam's largest second difference over the
// 99.9th percentile of all of them (a break at the seam reads far above 1).
double SeamRoughness(const std::vector<std::int16_t>& loop) {
    const std::vector<double> all = Curvatures(loop);
    const double seam = std::max({all[loop.size() - 1], all[0], all[1]});
    std::vector<double> sorted = all;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() * 999 / 1000),
                     sorted.end());
    return seam / sorted[sorted.size() * 999 / 1000];
}

double RmsDb(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += Level(samples[i]) * Level(samples[i]);
    return 10 * std::log10(sum / static_cast<double>(to - from));
}

}  // namespace

TEST(MusicLoop, IsSixteenSecondsAtEachRateAndSmoothAcrossItsSeam) {
    const std::vector<std::int16_t> full = RenderMusicLoop(kSoundSampleRate, 0.8);
    EXPECT_EQ(full, RenderMusicLoop(kSoundSampleRate, 0.8)) << "the build must be repeatable";
    ASSERT_EQ(full.size(), static_cast<std::size_t>(kMusicLoopSeconds * kSoundSampleRate));
    EXPECT_LT(SeamRoughness(full), 1.0);

    const std::vector<std::int16_t> shipped = ResampleLoop(full, kSoundSampleRate, 16000);
    ASSERT_EQ(shipped.size(), static_cast<std::size_t>(kMusicLoopSeconds * 16000));
    EXPECT_LT(SeamRoughness(shipped), 1.0);
}

TEST(MusicLoop, PeaksWhereAskedAndStaysEvenFromSecondToSecond) {
    const std::vector<std::int16_t> loop = RenderMusicLoop(kSoundSampleRate, 0.8);
    int peak = 0;
    for (const std::int16_t s : loop) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak / 32767.0, 0.8, 0.001);
    // A calm loop: every second within a few decibels of the whole, none silent, none a burst.
    const double whole = RmsDb(loop, 0, loop.size());
    EXPECT_GT(whole, -18.0);
    EXPECT_LT(whole, -10.0);
    for (std::size_t second = 0; second < static_cast<std::size_t>(kMusicLoopSeconds); ++second) {
        const double level = RmsDb(loop, second * kSoundSampleRate, (second + 1) * kSoundSampleRate);
        EXPECT_NEAR(level, whole, 4.5) << "second " << second;
    }
}

TEST(ResampleLoop, ReadsAcrossTheEndWhereResampleFadesAtTheEdges) {
    // 441 whole periods of 441 Hz in a second: a perfect loop, whose resampled form is known exactly.
    const auto tone = [](int rate, std::size_t i) {
        return 16000 * std::sin(2 * std::numbers::pi * 441 * static_cast<double>(i) / rate);
    };
    std::vector<std::int16_t> input(kSoundSampleRate);
    for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<std::int16_t>(std::lround(tone(kSoundSampleRate, i)));
    // The largest error, as a share of the amplitude, over the 40 samples each side of the seam.
    const auto seamError = [&](const std::vector<std::int16_t>& out) {
        double worst = 0;
        for (std::size_t k = 0; k < 40; ++k)
            for (const std::size_t i : {k, out.size() - 1 - k})
                worst = std::max(worst, std::abs(out[i] - tone(16000, i)) / 16000);
        return worst;
    };
    const std::vector<std::int16_t> loop = ResampleLoop(input, kSoundSampleRate, 16000);
    ASSERT_EQ(loop.size(), 16000u);
    EXPECT_LT(seamError(loop), 0.001);
    EXPECT_LT(SeamRoughness(loop), 1.0);
    // The plain resampler sees nothing past the ends, so the tone fades toward them.
    EXPECT_GT(seamError(Resample(input, kSoundSampleRate, 16000)), 0.01);
}
