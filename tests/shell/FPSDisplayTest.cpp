// FPSDisplay: the smoothed read-out settles on the steady frame time, drawn in a band 2 % of the screen
// height high at the top left, in dark blue; the first frame moves a tenth of the way.
#include <string>

#include <gtest/gtest.h>

#include "ShellTestWorld.h"
#include "platform/ui/UiService.h"
#include "platform/view/Screen.h"
#include "shell/FPSDisplay.h"

namespace {

struct SteadyCase {
    int width, height, fps;
    float bandHeight;
    const char* text;
};

TEST(FPSDisplay, SettlesOnTheSteadyFrameTimeInATopBandTwoPercentHigh) {
    const SteadyCase cases[] = {
        {1080, 1920, 60, 38, "16.7 ms (60 fps)"},
        {1080, 1999, 30, 39, "33.3 ms (30 fps)"},  // 39.98 pixels: the remainder is dropped
        {1280, 720, 144, 14, "6.9 ms (144 fps)"},
    };
    for (const SteadyCase& c : cases) {
        ShellTestWorld t;
        t.world.Service<Screen>().SetSize(c.width, c.height);
        t.world.CreateObject("Readout").AddComponent<FPSDisplay>();
        t.Frames(300, 1.0f / static_cast<float>(c.fps));

        const auto& labels = t.world.Service<UiService>().ImmediateLabels();
        ASSERT_EQ(labels.size(), 1u) << c.height;
        const UiDrawItem& label = labels.front();
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.fontSize, c.bandHeight) << c.height;
        EXPECT_EQ(label.rect, (PixelRect{0, static_cast<float>(c.height) - c.bandHeight, static_cast<float>(c.width), c.bandHeight}))
            << c.height;
        EXPECT_EQ(label.alignment, TextAlignment::UpperLeft);
        EXPECT_EQ(label.color, (Rgba{0, 0, 0.5f, 1}));
    }
}

TEST(FPSDisplay, TheFirstFrameMovesATenthOfTheWay) {
    ShellTestWorld t;
    t.world.CreateObject("Readout").AddComponent<FPSDisplay>();
    t.Frames(1, 0.02f);
    EXPECT_EQ(t.world.Service<UiService>().ImmediateLabels().at(0).text, "2.0 ms (500 fps)");
}

TEST(FPSDisplay, ReadoutRoundsHalvesAwayFromZero) {
    // 1 / 0.4 is 2.5 fps: "0." formatting gives 3 where printf would give 2.
    EXPECT_EQ(FPSDisplay::ReadoutText(0.4f), "400.0 ms (3 fps)");
    EXPECT_EQ(FPSDisplay::ReadoutText(1.0f / 60), "16.7 ms (60 fps)");
}

}  // namespace
