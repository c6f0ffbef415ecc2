// Images: the fill amount stays within 0..1, fills grow from their edge, and tint cross-fades run in
// scaled or real time, with or without alpha, over the authored colour.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "UiTestWorld.h"
#include "support/CaseName.h"

namespace {

// Drives Image components in small worlds and reads them back through their accessors. The fill
// cases set an amount and compare what is kept, then check FilledPart on a fixed rectangle without
// a world. The fade tests call CrossFadeColor, step whole frames and compare Color(), which is the
// authored colour multiplied by the fading tint. Each test that needs a world builds its own, so a
// time scale or a running fade never reaches the next case.
struct FillCase {
    const char* name;
    // The amount handed to SetFillAmount, then the amount FillAmount must give back for it.
    float set, read;
};

class ImageFill : public testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, IsKeptWithinZeroAndOne) {
    UiTestWorld t;
    Image& image = t.world.CreateObject("Bar").AddComponent<Image>();
    // No case expects 0.5, so a second call that was ignored would fail instead of matching by
    // luck.
    image.SetFillAmount(0.5f);
    image.SetFillAmount(GetParam().set);
    EXPECT_FLOAT_EQ(image.FillAmount(), GetParam().read);
}

// NaN needs its own case because it compares false with everything: std::clamp would hand it back
// unchanged, while here it must read as 0.
INSTANTIATE_TEST_SUITE_P(Values, ImageFill,
                         testing::Values(FillCase{"Negative", -0.5f, 0}, FillCase{"Zero", 0, 0},
                                         FillCase{"Quarter", 0.25f, 0.25f}, FillCase{"One", 1, 1},
                                         FillCase{"AboveOne", 7, 1},
                                         FillCase{"Infinity", std::numeric_limits<float>::infinity(), 1},
                                         FillCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0}),
                         NameFrom<&FillCase::name>{});

TEST(ImageFill, CoversThePartOfTheRectangleNextToItsOrigin) {
    // A quarter of 400 is 100 and of 80 is 20. Right therefore starts at x 100 + 400 - 100 = 400,
    // and Top at y 200 + 80 - 20 = 260, since y grows upwards.
    const PixelRect r{100, 200, 400, 80};
    struct {
        FillOrigin origin;
        PixelRect part;
    } cases[] = {{FillOrigin::Left, {100, 200, 100, 80}},
                 {FillOrigin::Right, {400, 200, 100, 80}},
                 {FillOrigin::Bottom, {100, 200, 400, 20}},
                 {FillOrigin::Top, {100, 260, 400, 20}}};
    for (const auto& c : cases) EXPECT_EQ(FilledPart(r, 0.25f, c.origin), c.part) << static_cast<int>(c.origin);
}

// The fade starts between frames; each later frame of 0.05 s moves it on. Time scale 0 throughout.
struct FadeCase {
    const char* name;
    bool ignoreTimeScale;
    bool useAlpha;
    // Counted from the CrossFadeColor call. At 0.05 s a frame, two frames complete the 0.1 s fade.
    int frames;
    Rgba expected;
};

class ImageCrossFade : public testing::TestWithParam<FadeCase> {};

TEST_P(ImageCrossFade, AdvancesInTheChosenTime) {
    const FadeCase& c = GetParam();
    UiTestWorld t;
    Image& image = t.world.CreateObject("Picture").AddComponent<Image>();
    t.world.GetTime().SetTimeScale(0);
    t.Frames(1);
    image.CrossFadeColor(Rgba{0, 0, 0, 0}, 0.1f, c.ignoreTimeScale, c.useAlpha);
    t.Frames(c.frames);
    ExpectNear(image.Color(), c.expected);
}

// One unscaled frame is 0.05 of 0.1 s, so white is halfway to zero at 0.5. Five frames run well
// past the end and must hold the target. Without useAlpha the alpha stays 1 although the target's
// is 0, and the scaled fade stays white because no game time passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageCrossFade,
    testing::Values(FadeCase{"UnscaledHalfway", true, true, 1, {0.5f, 0.5f, 0.5f, 0.5f}},
                    FadeCase{"UnscaledDone", true, true, 2, {0, 0, 0, 0}},
                    FadeCase{"UnscaledStopsAtTarget", true, true, 5, {0, 0, 0, 0}},
                    FadeCase{"UnscaledKeepsAlpha", true, false, 2, {0, 0, 0, 1}},
                    FadeCase{"ScaledFrozenByTimeScaleZero", false, true, 5, {1, 1, 1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ImageCrossFadeTime, ScaledFadeFollowsTheTimeScale) {
    UiTestWorld t;
    Image& image = t.world.CreateObject("Picture").AddComponent<Image>();
    t.world.GetTime().SetTimeScale(0.5f);
    image.CrossFadeColor(Rgba{0, 0, 0, 1}, 0.1f, false, true);
    t.Frames(2);  // 0.1 s of real time, 0.05 s of game time
    // 0.05 of 0.1 s takes 1 halfway to 0. A fade that ran in real time would already be black
    // here.
    ExpectNear(image.Color(), {0.5f, 0.5f, 0.5f, 1});
}

TEST(ImageCrossFadeTime, ZeroDurationSetsAtOnceAndStopsARunningFade) {
    UiTestWorld t;
    Image& image = t.world.CreateObject("Picture").AddComponent<Image>();
    // A fade of twenty frames, so after one it is still running when the next call replaces it.
    image.CrossFadeColor(Rgba{0, 0, 0, 1}, 1, true, true);
    t.Frames(1);
    image.CrossFadeColor(Rgba{0, 1, 0, 1}, 0, true, true);
    ExpectNear(image.Color(), {0, 1, 0, 1}, "right after the call");
    t.Frames(3);
    ExpectNear(image.Color(), {0, 1, 0, 1}, "the earlier fade does not resume");
}

TEST(ImageCrossFadeTime, TintsTheAuthoredColourWithoutReplacingIt) {
    UiTestWorld t;
    Image& image = t.world.CreateObject("Picture").AddComponent<Image>();
    image.SetColor({1, 0.5f, 0, 1});
    // Multiplied channel by channel: 1 x 0.5, 0.5 x 0.5 = 0.25, 0 x 0.5 and alpha 1 x 0.5. The
    // zero duration makes the product readable without a frame.
    image.CrossFadeColor(Rgba{0.5f, 0.5f, 0.5f, 0.5f}, 0, true, true);
    ExpectNear(image.Color(), {0.5f, 0.25f, 0, 0.5f}, "drawn");
    ExpectNear(image.BaseColor(), {1, 0.5f, 0, 1}, "authored");
}

TEST(ImageCrossFadeTime, OnAHiddenImageTakesTheTargetAtOnce) {
    UiTestWorld t;
    SceneObject& panel = t.world.CreateObject("Panel");
    Image& image = t.world.CreateObject("Picture", &panel).AddComponent<Image>();
    // Only the parent is switched off, so the image counts as hidden through its ancestor. Shown,
    // this fade would need ten frames.
    panel.SetActive(false);
    image.CrossFadeColor(Rgba{0, 0, 1, 1}, 0.5f, true, true);
    EXPECT_FALSE(image.IsFading());
    ExpectNear(image.Color(), {0, 0, 1, 1});
}

TEST(ImageCrossFadeTime, AFadeHiddenMidwayWaitsAndARestartedOneAdvancesOnceAFrame) {
    UiTestWorld t;
    SceneObject& panel = t.world.CreateObject("Panel");
    Image& image = t.world.CreateObject("Picture", &panel).AddComponent<Image>();
    image.CrossFadeColor(Rgba{0, 0, 0, 1}, 0.2f, true, true);  // four frames
    t.Frames(1);
    ExpectNear(image.Color(), {0.75f, 0.75f, 0.75f, 1});
    panel.SetActive(false);
    // Two frames that ran on while hidden would take the tint from 0.75 to 0.25.
    t.Frames(2);
    EXPECT_TRUE(image.IsFading());
    ExpectNear(image.Color(), {0.75f, 0.75f, 0.75f, 1}, "hidden: the fade waits");
    panel.SetActive(true);
    t.Frames(1);
    ExpectNear(image.Color(), {0.5f, 0.5f, 0.5f, 1}, "shown again: it goes on");
    // The restart covers 0.5 to 0 in four frames, 0.125 each, so the next frame reads 0.375. If
    // the earlier fade were still stepping beside it, the value would be lower.
    image.CrossFadeColor(Rgba{0, 0, 0, 1}, 0.2f, true, true);  // again, from where it stands
    t.Frames(1);
    ExpectNear(image.Color(), {0.375f, 0.375f, 0.375f, 1}, "one step a frame");
    t.Frames(3);
    EXPECT_FALSE(image.IsFading());
    ExpectNear(image.Color(), {0, 0, 0, 1});
}

}  // namespace
