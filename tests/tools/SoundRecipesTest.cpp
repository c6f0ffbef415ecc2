// Tests of the synthesized sounds: repeatable to the byte, short, loud without clipping, free of clicks,
// and moving in pitch the way each one should.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "tools/sounds/SoundRecipes.h"
#include "tools/sounds/WavFile.h"

namespace {

// The sounds the build writes (tools/CMakeLists.txt lists the same names as its outputs).
const char* const kBuiltSounds[] = {"link",     "success",  "failure", "pop",     "whoosh",    "run_start",
                                    "run_climb", "run_jump", "run_land", "run_hit", "run_fall", "run_finish",
                                    "no_word",   "tap"};

// Zero crossings per second over a stretch of samples: a rough pitch for a tone whose fundamental leads.
double CrossingsPerSecond(std::span<const std::int16_t> samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    }
    return crossings * static_cast<double>(kSoundSampleRate) / static_cast<double>(samples.size());
}

}  // namespace

class BuiltSound : public testing::TestWithParam<const char*> {};

TEST_P(BuiltSound, IsRepeatableShortLoudAndClickFree) {
    const std::vector<std::int16_t> first = RenderSound(GetParam(), 7);
    EXPECT_EQ(EncodeWav(first, kSoundSampleRate), EncodeWav(RenderSound(GetParam(), 7), kSoundSampleRate));

    const double seconds = static_cast<double>(first.size()) / kSoundSampleRate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 1.0);

    int peak = 0;
    for (const std::int16_t sample : first) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(peak, 32767 / 2) << "too quiet";
    EXPECT_LT(peak, 32767 * 95 / 100) << "no headroom: mixing it would clip";

    // A sound that starts or stops away from zero clicks in the speaker.
    EXPECT_LT(std::abs(first.front()), 330);
    EXPECT_LT(std::abs(first.back()), 330);
}

INSTANTIATE_TEST_SUITE_P(Sounds, BuiltSound, testing::ValuesIn(kBuiltSounds),
                         [](const testing::TestParamInfo<const char*>& sound) { return CaseName(sound.param); });

TEST(SoundRecipes, SuccessRisesAndFailureFalls) {
    const auto ratio = [](const char* name) {
        const std::vector<std::int16_t> samples = RenderSound(name, 1);
        const std::size_t tenth = samples.size() / 10;
        const std::span<const std::int16_t> all(samples);
        return CrossingsPerSecond(all.last(tenth)) / CrossingsPerSecond(all.first(tenth));
    };
    EXPECT_GT(ratio("success"), 1.8);  // an octave up, C5 to C6
    EXPECT_LT(ratio("failure"), 0.9);  // a minor third down, and flatter still
    EXPECT_GT(ratio("run_jump"), 2.0);   // a glide up an octave and a half
    EXPECT_GT(ratio("run_climb"), 1.3);  // a short chirp up
    EXPECT_LT(ratio("run_fall"), 0.4);   // a whistle down two octaves
}

TEST(SoundRecipes, NoiseFollowsTheSeedAndUnknownNamesAreRefused) {
    EXPECT_NE(RenderSound("whoosh", 1), RenderSound("whoosh", 2));
    EXPECT_THROW(RenderSound("boing", 1), std::invalid_argument);
    const std::vector<std::string> names = SoundNames();
    for (const char* built : kBuiltSounds) {
        EXPECT_NE(std::find(names.begin(), names.end(), built), names.end()) << built;
    }
}
