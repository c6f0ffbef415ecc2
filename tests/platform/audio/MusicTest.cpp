// The Audio service's mix: one music loop that a scene load does not break, its own switch, ducking under
// the spoken word, gains per clip and per folder, and the room under full scale that no sum may pass.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../anim/ContentFolder.h"
#include "WavBytes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundMix.h"
#include "platform/content/ContentError.h"
#include "platform/core/World.h"
#include "support/ExpectThrown.h"

namespace {

// Drives the Audio service inside a World and reads the outcome from its recording backend, which
// notes the sounds played, the music starts and the current music volume. Time moves only when a
// test steps the world, by this many seconds a frame, so fades, the end of a sound and the arrival
// of late music all need Steps(). Clips have one constant level, which lets the tests work out by
// hand how much of full scale each sound takes.
constexpr float kFrame = 0.05f;

// A clip of `seconds` at 1000 Hz whose samples all sit at `peak` of full scale.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds, float peak = 0.5f) {
    // At 1000 Hz mono, a 2 second clip is 2000 samples. The cast drops the fraction: a peak of 0.5
    // becomes 16383, slightly under half of 32767, so sums built on it are compared with a
    // tolerance.
    return std::make_shared<const AudioClip>(
        name, 1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), static_cast<std::int16_t>(peak * 32767)));
}

class MusicTest : public testing::Test {
protected:
    MusicTest() : audio(world.Service<Audio>()) { world.Log().SetEcho(false); }
    // The backend is looked up on each call instead of being kept, since SetBackend can replace
    // it. It must be a recording one, as the pointer is followed unchecked.
    const RecordingAudioBackend& Device() { return *audio.Recording(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    // Must stay above `audio`: members are initialised in this order, and the reference is taken
    // from this world's service.
    World world;
    Audio& audio;
};

TEST_F(MusicTest, LoopsOneClipThatTheSameClipAgainDoesNotRestart) {
    SoundMix mix;
    mix.music = 0.3f;
    audio.SetMix(std::make_shared<const SoundMix>(mix));
    audio.PlayMusic(Clip("music/calm", 2));
    Steps(3);
    // This is a second clip object with the same name, so the service cannot decide by comparing
    // pointers whether the music is the same.
    audio.PlayMusic(Clip("music/calm", 2));  // the next scene names the same music
    EXPECT_EQ(Device().Music(), "music/calm");
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 0.3f);
    ASSERT_EQ(Device().MusicStarts().size(), 1u) << "a scene load keeps the loop going";
    audio.PlayMusic(Clip("music/bright", 2));
    EXPECT_EQ(Device().Music(), "music/bright");
    audio.StopMusic();
    EXPECT_EQ(Device().Music(), "");
    EXPECT_TRUE(Device().Played().empty()) << "music is not a sound that plays once";
}

TEST_F(MusicTest, EachSwitchSilencesOnlyItsOwnSounds) {
    audio.PlayMusic(Clip("music/calm", 2));
    audio.SetMusicMuted(true);
    EXPECT_EQ(Device().Music(), "") << "music off stops the music";
    EXPECT_FALSE(audio.MusicPlaying());
    audio.Play(*Clip("pop", 0.1f), 1);
    EXPECT_EQ(Device().Played().size(), 1u) << "and only the music";

    // No new PlayMusic call is made, so the service has to remember the muted clip and start it
    // itself.
    audio.SetMusicMuted(false);
    EXPECT_EQ(Device().Music(), "music/calm") << "music on starts it again";
    audio.SetEffectsMuted(true);
    audio.Play(*Clip("pop", 0.1f), 1);
    EXPECT_EQ(Device().Played().size(), 1u) << "effects off plays no effect";
    EXPECT_EQ(Device().Music(), "music/calm") << "and leaves the music";

    // Muting comes first here, so the new clip is asked for with the switch already off.
    audio.SetMusicMuted(true);
    audio.PlayMusic(Clip("music/bright", 2));
    Steps(2);
    EXPECT_EQ(Device().Music(), "") << "music asked for while muted waits for the switch";
    // The two starts are the first PlayMusic and the switch coming back on; "music/bright" adds
    // none while muted.
    EXPECT_EQ(Device().MusicStarts().size(), 2u);
}

TEST_F(MusicTest, SuspendingHoldsTheDeviceAndABackendPluggedInMeanwhile) {
    world.GetTrace().SetRecording(true);
    audio.PlayMusic(Clip("music/calm", 2));
    audio.SetSuspended(true);
    EXPECT_TRUE(Device().Suspended());
    auto replacement = std::make_unique<RecordingAudioBackend>(world.GetTime());
    // Taken before the pointer is moved away. Moving a unique_ptr leaves the object where it is,
    // so the reference stays good while the service keeps the backend.
    const RecordingAudioBackend& second = *replacement;
    audio.SetBackend(std::move(replacement));
    EXPECT_TRUE(second.Suspended()) << "a device plugged in while out of sight starts held";
    EXPECT_EQ(second.Music(), "music/calm") << "with the music in place";
    audio.SetSuspended(false);
    EXPECT_FALSE(second.Suspended());
    int lines = 0;
    for (const nlohmann::json& line : world.GetTrace().Lines()) {
        const std::string event = line["event"];
        lines += event == "audio_suspended" || event == "audio_resumed" ? 1 : 0;
    }
    // One suspend and one resume: handing the held state to the new backend must not be traced as
    // another suspension.
    EXPECT_EQ(lines, 2);
}

// Follows the music volume, which is the mix's 0.5 times a duck factor, down to the factor 0.2 and
// back to 1.
TEST_F(MusicTest, DucksUnderTheSpokenWordAndComesBackAfterIt) {
    SoundMix mix;
    mix.music = 0.5f;
    mix.duckUnder = "words/";
    mix.duckTo = 0.2f;
    mix.duckFadeSeconds = 0.2f;  // four frames
    audio.SetMix(std::make_shared<const SoundMix>(mix));
    audio.PlayMusic(Clip("music/calm", 4));
    Steps(1);
    audio.Play(*Clip("pop", 0.5f, 0.1f), 1);  // not speech
    Steps(2);
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 0.5f);

    audio.Play(*Clip("words/cat", 0.6f, 0.1f), 1);
    Steps(2);
    // The expected factor is 0.5, not the 0.6 halfway between 1 and 0.2. That fits a fade that
    // moves by frame time over fade time, 0.05 / 0.2 = 0.25 a frame: 1, 0.75, 0.5, 0.25, then held
    // at 0.2.
    EXPECT_NEAR(Device().MusicVolume(), 0.5f * 0.5f, 1e-4f) << "part of the way down after two frames";
    Steps(3);
    EXPECT_NEAR(Device().MusicVolume(), 0.5f * 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(audio.MusicDuck(), 0.2f);
    // The word lasts 0.6 s, or 12 frames, of which 5 have run. The 7 left and about 4 for the fade
    // back up fit into these 14.
    Steps(14);  // the word has ended, and the fade back up has run
    EXPECT_FLOAT_EQ(Device().MusicVolume(), 0.5f);
}

// The room left for a sound is full scale minus what the music and the sounds still playing take
// up, so the order of the Play calls decides which ones are turned down.
TEST_F(MusicTest, GainsComeFromTheClipThenItsFolderAndNoSumPassesFullScale) {
    SoundMix mix;
    mix.music = 0.5f;
    mix.gains = {{"words/", 0.8f}, {"words/cat", 0.4f}, {"pop", 0.5f}};
    audio.SetMix(std::make_shared<const SoundMix>(mix));
    EXPECT_FLOAT_EQ(mix.Gain("words/dog"), 0.8f);
    EXPECT_FLOAT_EQ(mix.Gain("words/cat"), 0.4f);
    EXPECT_FLOAT_EQ(mix.Gain("link"), 1.0f);
    EXPECT_FLOAT_EQ(mix.Gain("wordsmith"), 1.0f) << "a folder is a whole path part";

    world.GetTrace().SetRecording(true);
    audio.PlayMusic(Clip("music/calm", 4, 0.8f));  // peaks at 0.4 in the mix
    audio.Play(*Clip("pop", 0.5f, 0.6f), 1);      // 0.3
    // Folder gain 0.8 times peak 0.5 asks for 0.4, but 1 - 0.4 - 0.3 leaves 0.3, so the volume
    // comes out near 0.6 instead of 0.8.
    audio.Play(*Clip("words/dog", 0.5f, 0.5f), 1);  // 0.4, but only 0.3 is left
    audio.Play(*Clip("link", 0.5f, 0.5f), 1);     // nothing is left
    // The sound without room is still handed to the device, at volume 0, so all three are
    // recorded.
    ASSERT_EQ(Device().Played().size(), 3u);
    EXPECT_FLOAT_EQ(Device().Played()[0].volume, 0.5f);
    EXPECT_NEAR(Device().Played()[1].volume * 0.5f, 0.3f, 1e-3f);
    EXPECT_FLOAT_EQ(Device().Played()[2].volume, 0.0f);
    int limited = 0;
    for (const nlohmann::json& line : world.GetTrace().Lines()) limited += line.value("limited", false) ? 1 : 0;
    // "words/dog" was turned down and "link" silenced; "pop" fitted, so its line must not be
    // marked.
    EXPECT_EQ(limited, 2);

    // Eleven frames are 0.55 s, just past the 0.5 s clips. With only the music's 0.4 left, "link"
    // needs 0.5 of the free 0.6 and gets its full volume.
    Steps(11);  // every sound has ended: the room is back
    audio.Play(*Clip("link", 0.5f, 0.5f), 1);
    EXPECT_FLOAT_EQ(Device().Played().back().volume, 1.0f);
}

TEST_F(MusicTest, MusicWhoseFileArrivesLateStartsWhenItIsThere) {
    ContentFolder content, generated;
    content.Loader().SetGeneratedRoot(generated.Loader().Root());
    content.Loader().SetGeneratedFilesArriveLate(true);
    generated.Write("music/index.json", R"({"clips": {"calm": "calm.wav"}})");
    audio.PlayMusic(content.Loader().Load<AudioClip>("music/calm"));
    Steps(2);
    EXPECT_EQ(Device().Music(), "") << "silent while the file is awaited";
    generated.Write("music/calm.wav", MakeWav({}));
    // PlayMusic is not called again: the service keeps the waiting clip and must try it anew as
    // the world steps.
    Steps(1);
    EXPECT_EQ(Device().Music(), "music/calm");
}

TEST(SoundMixFile, ReadsEverySettingAndRefusesBadOnesByField) {
    const SoundMix mix = ParseSoundMix(
        nlohmann::json::parse(R"({"music": 0.3, "duck": {"under": "words/", "to": 0.4, "fadeSeconds": 0.2},
                                  "gains": {"link": 0.5}})"),
        "sounds/mix.json");
    EXPECT_FLOAT_EQ(mix.music, 0.3f);
    EXPECT_TRUE(mix.Ducks("words/cat"));
    EXPECT_FALSE(mix.Ducks("link"));
    EXPECT_FLOAT_EQ(mix.duckTo, 0.4f);
    EXPECT_FLOAT_EQ(mix.duckFadeSeconds, 0.2f);
    EXPECT_FLOAT_EQ(mix.Gain("link"), 0.5f);

    struct Case {
        const char* json;
        const char* field;
    };
    // Each row holds one bad setting: out of range, of the wrong type, or with an unknown key. The
    // field is the dotted path to it, so a bad gain is "gains.link", while a value whose whole
    // shape is wrong is named itself, as with the list in "gains".
    const Case cases[] = {
        {R"({"music": 1.5})", "music"},
        {R"({"music": "loud"})", "music"},
        {R"({"volume": 1})", "volume"},
        {R"({"duck": {"to": -0.1}})", "duck.to"},
        {R"({"duck": {"under": 3}})", "duck.under"},
        {R"({"duck": {"fade": 1}})", "duck.fade"},
        {R"({"gains": {"link": 2}})", "gains.link"},
        {R"({"gains": [1]})", "gains"},
    };
    for (const Case& c : cases)
        ExpectContentError([&] { ParseSoundMix(nlohmann::json::parse(c.json), "sounds/mix.json"); },
                           {.file = "sounds/mix.json", .field = c.field});
}

}  // namespace
