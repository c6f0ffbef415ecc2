// Audio sources made from content play through the Audio service, which records and traces each sound.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../anim/ContentFolder.h"
#include "WavBytes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/ExpectThrown.h"

namespace {

class AudioSourceTest : public testing::Test {
protected:
    // The template names its clip, so the sound files are written before any test loads it.
    AudioSourceTest() {
        world.Log().SetEcho(false);
        world.SetAssets(&content.Loader());
        content.Write("sounds/pop.wav", MakeWav({}));
        content.Write("sounds/word.wav", MakeWav({}));
        content.Write(
            "templates/Speaker.json",
            R"({ "name": "Speaker", "components": [ { "type": "AudioSource", "clip": "pop", "volume": 0.5 } ] })");
    }
    // Each call makes a new copy of the template, with volume 0.5 and clip "pop".
    AudioSource& Spawn() { return *world.Spawn(*content.Loader().LoadTemplate("Speaker")).GetComponent<AudioSource>(); }
    // Usable while the default recording backend is in place; Recording() is null once another
    // backend is set.
    const std::vector<PlayedSound>& Played() { return world.Service<Audio>().Recording()->Played(); }

    // Declared before the world, so it is destroyed after it: the world holds a pointer to this
    // folder's loader.
    ContentFolder content;
    World world;
};

TEST_F(AudioSourceTest, PlaysItsClipAndOneShotsInOrder) {
    AudioSource& source = Spawn();
    world.Step(0.1f);
    source.Play();
    world.Step(0.1f);
    source.PlayOneShot(*content.Loader().Load<AudioClip>("word"), 0.5f);
    // Each row is frame, clip, volume and world time. The one-shot's 0.5 scales the source's own
    // 0.5, giving 0.25.
    const std::vector<PlayedSound> expected = {{1, "pop", 0.5f, 0.1f}, {2, "word", 0.25f, 0.2f}};
    EXPECT_EQ(Played(), expected);
}

TEST_F(AudioSourceTest, TracesEachSound) {
    world.GetTrace().SetRecording(true);
    // No frame is stepped, so the sound must be traced during the Play call itself.
    Spawn().Play();
    ASSERT_EQ(world.GetTrace().Lines().size(), 1u);
    EXPECT_EQ(world.GetTrace().Lines()[0]["event"], "sound");
    EXPECT_EQ(world.GetTrace().Lines()[0]["clip"], "pop");
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndSaysSo) {
    AudioSource& source = Spawn();
    source.SetEnabled(false);
    source.Play();
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(world.Log().Contains("AUDIO: Speaker(Clone): Play on a disabled or inactive audio source"));
}

TEST_F(AudioSourceTest, AMissingSoundFileIsRefusedNamingTheFileAndTheSetting) {
    content.Write("templates/Mute.json",
                  R"({ "name": "Mute", "components": [ { "type": "AudioSource", "clip": "gone" } ] })");
    // Loading the template already fails, so the missing sound is found before anything is spawned
    // or played.
    ExpectContentError([&] { content.Loader().LoadTemplate("Mute"); },
                       {.field = "AudioSource.clip", .problem = "sounds/gone.wav"});
}

class CountingBackend final : public AudioBackend {
public:
    explicit CountingBackend(int& count) : count_(count) {}
    void Play(const AudioClip&, float) override { ++count_; }

private:
    // A reference to the test's own counter, because the Audio service takes ownership of the
    // backend. The counter must outlast the last Play call.
    int& count_;
};

TEST_F(AudioSourceTest, AnotherBackendReceivesTheSoundsInstead) {
    int count = 0;
    world.Service<Audio>().SetBackend(std::make_unique<CountingBackend>(count));
    Spawn().Play();
    EXPECT_EQ(count, 1);
    // Null shows that the recording backend was replaced and does not run alongside the new one.
    EXPECT_EQ(world.Service<Audio>().Recording(), nullptr);
}

}  // namespace
