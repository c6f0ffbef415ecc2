// ButtonSoundsTest - the tap is heard for every button there is when the scene starts (on inactive
// objects too, and buttons of derived kinds), once per click, never for a button made later, and no
// longer once the sounds are gone.
#include <memory>

#include <gtest/gtest.h>

#include "ShellTestWorld.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/ui/Button.h"
#include "shell/ButtonSounds.h"
#include "shell/MultiImageButton.h"

namespace {

TEST(ButtonSounds, EveryButtonAtTheStartIsHeardOncePerClickAndNoneMadeLater) {
    ShellTestWorld t;
    World& world = t.world;
    Button& plain = world.CreateObject("Play").AddComponent<Button>();
    SceneObject& hidden = world.CreateObject("Hidden Panel");
    Button& derived = world.CreateObject("Retry", &hidden).AddComponent<MultiImageButton>();
    hidden.SetActive(false);
    SceneObject& sounds = world.CreateObject("Sounds");
    AudioSource& source = sounds.AddComponent<AudioSource>();
    ButtonSounds& tap = sounds.AddComponent<ButtonSounds>();
    tap.source = source.RefTo<AudioSource>();
    tap.press = AssetRef<AudioClip>("tap", std::make_shared<const AudioClip>("tap", 8000, 1, std::vector<std::int16_t>{0, 900}));
    t.Frames(1, 0.05f);
    Button& late = world.CreateObject("Later").AddComponent<Button>();
    t.Frames(1, 0.05f);

    const auto played = [&] { return world.Service<Audio>().Recording()->Played().size(); };
    plain.OnClick.Raise();
    EXPECT_EQ(played(), 1u);
    derived.OnClick.Raise();
    EXPECT_EQ(played(), 2u) << "a derived button on an inactive object";
    late.OnClick.Raise();
    EXPECT_EQ(played(), 2u) << "made after the start";

    world.Destroy(tap);
    t.Frames(1, 0.05f);
    plain.OnClick.Raise();
    EXPECT_EQ(played(), 2u) << "the sounds are gone";
}

}  // namespace
