// The shipped mix against the shipped clips, measured: every interface sound has its gain, no cue is
// louder than the spoken word nor lost under it, the music sits well under the word (further while it is
// ducked), and the usual overlaps (music and a word, music and any one cue) stay under full scale.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundMix.h"
#include "platform/audio/WavReader.h"

namespace {

const std::filesystem::path kGenerated = WORDRUN_GENERATED_DIR;

AudioClip Load(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadWav(name, bytes, file.string());
}

// Loudness as the ear takes a short sound: the loudest 50 ms of it, as RMS in dB of full scale.
double LoudestDb(const AudioClip& clip) {
    const auto& s = clip.Samples();
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(clip.SampleRate() / 20));
    const std::size_t hop = std::max<std::size_t>(1, window / 5);
    double loudest = 0;
    for (std::size_t start = 0; start + window <= std::max(window, s.size()); start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < std::min(s.size(), start + window); ++i) sum += (s[i] / 32767.0) * (s[i] / 32767.0);
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    return 10 * std::log10(loudest);
}

double RmsDb(const AudioClip& clip) {
    double sum = 0;
    for (const std::int16_t v : clip.Samples()) sum += (v / 32767.0) * (v / 32767.0);
    return 10 * std::log10(sum / static_cast<double>(clip.Samples().size()));
}

double Db(double gain) { return 20 * std::log10(gain); }

class ShippedMix : public testing::Test {
protected:
    ShippedMix() {
        std::ifstream in(std::filesystem::path(WORDRUN_CONTENT_DIR) / "sounds/mix.json");
        mix = ParseSoundMix(nlohmann::json::parse(in), "sounds/mix.json");
        for (const auto& entry : std::filesystem::directory_iterator(kGenerated / "words"))
            if (entry.path().extension() == ".wav") words.push_back(Load(entry.path(), "words/" + entry.path().stem().string()));
        for (const auto& entry : std::filesystem::directory_iterator(kGenerated / "sounds"))
            if (entry.path().extension() == ".wav") cues.push_back(Load(entry.path(), entry.path().stem().string()));
        std::vector<double> loudness;
        for (const AudioClip& w : words) {
            loudness.push_back(LoudestDb(w) + Db(mix.Gain(w.Name())));
            wordPeak = std::max(wordPeak, static_cast<double>(w.Peak() * mix.Gain(w.Name())));
        }
        std::sort(loudness.begin(), loudness.end());
        wordDb = loudness[loudness.size() / 2];
    }

    SoundMix mix;
    std::vector<AudioClip> words;
    std::vector<AudioClip> cues;
    double wordDb = 0;    // the median word's loudness in the mix
    double wordPeak = 0;  // the loudest word's peak in the mix
};

TEST_F(ShippedMix, EveryCueSitsUnderTheSpokenWordYetStaysHeard) {
    ASSERT_GT(words.size(), 50u);
    ASSERT_GT(cues.size(), 10u);
    for (const AudioClip& cue : cues) {
        SCOPED_TRACE(cue.Name());
        EXPECT_TRUE(mix.gains.count(cue.Name())) << "every interface sound has a gain of its own";
        const double db = LoudestDb(cue) + Db(mix.Gain(cue.Name()));
        EXPECT_LT(db, wordDb + 1.0) << "louder than the spoken word (" << wordDb << " dB)";
        EXPECT_GT(db, wordDb - 12.0) << "lost under the spoken word (" << wordDb << " dB)";
    }
}

TEST_F(ShippedMix, TheMusicSitsUnderTheWordAndTheUsualOverlapsLeaveRoom) {
    const AudioClip music = Load(kGenerated / "music/music_loop.wav", "music/music_loop");
    EXPECT_NEAR(music.DurationSeconds(), 16.0, 0.001);
    const double musicDb = RmsDb(music) + Db(mix.music);
    EXPECT_LT(musicDb, wordDb - 8.0);
    EXPECT_GT(musicDb, wordDb - 16.0) << "too quiet to be heard at all";
    EXPECT_TRUE(mix.Ducks(words.front().Name()));
    EXPECT_LT(musicDb + Db(mix.duckTo), wordDb - 15.0) << "ducked, the word stands clear";

    const double musicPeak = music.Peak() * mix.music;
    EXPECT_LE(musicPeak + wordPeak, 1.0) << "a word over the music is never limited";
    for (const AudioClip& cue : cues) EXPECT_LE(musicPeak + cue.Peak() * mix.Gain(cue.Name()), 1.0) << cue.Name();
}

}  // namespace
