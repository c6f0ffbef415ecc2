// MultiImageButton and MultiImageTargetGraphics: every listed image shows the state colour (without the
// multiplier), at once at start and faded in real time on a press; the button's own image is never
// tinted; the image list's log line and its replacement.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTestWorld.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Image.h"
#include "shell/MultiImageButton.h"
#include "shell/MultiImageTargetGraphics.h"
#include "support/ExpectNear.h"

namespace {

constexpr float kButtonFrame = 0.05f;
constexpr Rgba kPressed{0.4f, 0.4f, 0.4f, 1};
constexpr Rgba kDisabled{0.5f, 0.5f, 0.5f, 0.5f};

// A full-screen button with an image of its own and three child images listed in its holder (when it
// has one), after its first frame. The multiplier is 1.25, so a colour that went through it shows.
struct MultiButton {
    ShellTestWorld t;
    SceneObject& object = t.world.CreateObject("Play");
    Image& own = object.AddComponent<Image>();
    std::vector<Image*> images;
    MultiImageTargetGraphics* holder = nullptr;
    MultiImageButton* button = nullptr;

    MultiButton(bool withHolder, bool interactable) {
        std::vector<Ref<Image>> refs;
        for (int i = 0; i < 3; ++i) {
            images.push_back(&t.world.CreateObject("Tint" + std::to_string(i), &object).AddComponent<Image>());
            refs.push_back(images.back()->RefTo<Image>());
        }
        if (withHolder) {
            holder = &object.AddComponent<MultiImageTargetGraphics>();
            holder->SetTargetImages(refs);
        }
        button = &object.AddComponent<MultiImageButton>();
        ColorBlock colors;
        colors.pressed = kPressed;
        colors.disabled = kDisabled;
        colors.colorMultiplier = 1.25f;
        colors.fadeDuration = 0.1f;
        button->SetColors(colors);
        button->SetInteractable(interactable);
        t.Frames(1, kButtonFrame);
    }

    void ExpectImages(Rgba expected, const std::string& what) const {
        for (std::size_t i = 0; i < images.size(); ++i)
            ExpectNear(images[i]->Tint(), expected, what + ", image " + std::to_string(i));
        ExpectNear(own.Tint(), Rgba::White(), what + ", the button's own image");
    }
};

TEST(MultiImageButton, NotInteractableShowsDisabledOnEveryImageFromTheFirstFrameWithoutFade) {
    MultiButton b(true, false);
    for (Image* image : b.images) EXPECT_FALSE(image->IsFading());
    b.ExpectImages(kDisabled, "disabled");
}

TEST(MultiImageButton, PressFadesEveryImageInRealTimeWhileTheTimeScaleIsZero) {
    MultiButton b(true, true);
    b.ExpectImages(Rgba::White(), "normal at start");
    b.t.world.GetTime().SetTimeScale(0);
    b.t.world.Service<TouchInput>().PressRaw(1, {540, 960});
    b.t.Frames(1, kButtonFrame);
    ASSERT_TRUE(b.button->IsPressed());
    b.ExpectImages({0.7f, 0.7f, 0.7f, 1}, "halfway after 0.05 s of the 0.1 s fade");
    b.t.Frames(1, kButtonFrame);
    b.ExpectImages(kPressed, "pressed after 0.1 s");
}

TEST(MultiImageButton, WithoutTargetGraphicsShowsNoStateAtAll) {
    MultiButton b(false, false);
    b.t.world.Service<TouchInput>().PressRaw(1, {540, 960});
    b.t.Frames(3, kButtonFrame);
    b.ExpectImages(Rgba::White(), "no holder");
    EXPECT_FALSE(b.own.IsFading());
}

TEST(MultiImageTargetGraphics, SetTargetImagesLogsTheListAndTheStartedButtonKeepsItsOwn) {
    MultiButton b(true, true);
    EXPECT_EQ(b.t.world.Log().Lines(), (std::vector<std::string>{"Added images: Image[3]"}));

    b.t.world.Log().Clear();
    b.holder->SetTargetImages(std::nullopt);
    EXPECT_EQ(b.t.world.Log().Lines(), (std::vector<std::string>{"Added images: "}));
    EXPECT_TRUE(b.holder->GetTargetImages().empty());

    b.holder->SetTargetImages(std::vector<Ref<Image>>{});
    EXPECT_EQ(b.t.world.Log().Lines().back(), "Added images: Image[0]");

    b.button->SetInteractable(false);
    b.t.Frames(2, kButtonFrame);
    b.ExpectImages(kDisabled, "the images taken at start still follow the state");
}

}  // namespace
