// ScrollArea: a finger that goes down inside the area drags its content, which stops at both ends; a
// finger that starts outside it or on a button scrolls nothing; a flick glides on and slows to a stop,
// but not with reduced motion; the indicator shows the share in view; the drag is in layout pixels.
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/anim/Motion.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Screen.h"

namespace {

// An area 1000 layout pixels tall in the middle of the 1080 x 1920 layout (y 460..1460), holding a
// content 3000 tall that hangs from its top, a button on the content and an indicator track.
struct ScrollWorld {
    UiTestWorld t;
    SceneObject& area = t.world.CreateObject("Area");
    SceneObject& content = t.world.CreateObject("Content", &area);
    SceneObject& button = t.world.CreateObject("Button", &content);
    SceneObject& bar = t.world.CreateObject("Bar", &area);
    ScrollArea* scroll = nullptr;
    UiRect* contentRect = nullptr;
    UiRect* barRect = nullptr;
    ScriptedTouch finger{t.world, 1};

    explicit ScrollWorld(Vec2 screen = {1080, 1920}) {
        t.world.Service<Screen>().SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        area.AddComponent<UiRect>().PlaceAt({0.5f, 0.5f}, {1000, 1000});
        contentRect = &content.AddComponent<UiRect>();
        contentRect->anchorMin = {0, 1};
        contentRect->anchorMax = {1, 1};
        contentRect->offsetMin = {0, -3000};
        contentRect->offsetMax = {0, 0};
        UiRect& b = button.AddComponent<UiRect>();
        b.anchorMin = b.anchorMax = {0.5f, 1};
        b.offsetMin = {-100, -300};
        b.offsetMax = {100, -100};
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        barRect = &bar.AddComponent<UiRect>();
        scroll = &area.AddComponent<ScrollArea>();
        scroll->content = content.Handle();
        scroll->indicator = bar.Handle();
        t.Frames(1);
    }
    float Scale() { return static_cast<float>(t.world.Service<Screen>().Width()) / 1080.0f; }
    // Drags from `from` by `dy` screen pixels in `frames` steps, then lifts.
    void Drag(Vec2 from, float dy, int frames = 10) {
        finger.Press(from);
        t.Frames(1);
        finger.DragTo({from.x, from.y + dy}, frames, UiTestWorld::kFrame);
        finger.Release();
        t.Frames(1);
    }
};

TEST(ScrollArea, AFingerInsideDragsTheContentWhichStopsAtBothEnds) {
    struct Case {
        const char* what;
        Vec2 screen;
    };
    // Layout pixels stay the unit on a small phone screen: 360 x 640 is a third of the layout.
    const Case cases[] = {{"layout size", {1080, 1920}}, {"small phone", {360, 640}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollWorld w(c.screen);
        w.t.world.Service<Motion>().SetReduced(true);  // no glide: every offset below is the drag's own
        const float s = w.Scale();
        EXPECT_FLOAT_EQ(w.scroll->MaxOffset(), 2000);
        const Vec2 inside{540 * s, 700 * s};
        w.Drag(inside, 300 * s);
        EXPECT_NEAR(w.scroll->Offset(), 300, 0.5f);
        EXPECT_NEAR(w.contentRect->offsetMax.y, 300, 0.5f) << "the content moved up with the finger";
        w.Drag(inside, -500 * s);
        EXPECT_FLOAT_EQ(w.scroll->Offset(), 0) << "no further down than its top";
        EXPECT_FLOAT_EQ(w.contentRect->offsetMax.y, 0);
        for (int i = 0; i < 4; ++i) w.Drag({540 * s, 500 * s}, 800 * s);
        EXPECT_FLOAT_EQ(w.scroll->Offset(), 2000) << "no further up than its bottom";
        EXPECT_NEAR(w.contentRect->offsetMin.y, -1000, 1e-3f);
    }
}

TEST(ScrollArea, AFingerOutsideOrOnAButtonScrollsNothing) {
    ScrollWorld w;
    w.Drag({540, 200}, 400);  // below the area
    EXPECT_EQ(w.scroll->Offset(), 0);
    int clicks = 0;
    w.button.GetComponent<Button>()->OnClick.Subscribe(&clicks, [&clicks] { ++clicks; });
    w.Drag({540, 1260}, 0);  // a tap on the button, near the content's top
    EXPECT_EQ(clicks, 1);
    w.Drag({540, 1260}, 400);  // a drag that starts on it
    EXPECT_EQ(w.scroll->Offset(), 0) << "the button took the finger";
}

TEST(ScrollArea, AFlickGlidesOnAndStopsButNotWithReducedMotion) {
    float afterLift[2], settled[2];
    for (const bool reduced : {false, true}) {
        ScrollWorld w;
        w.t.world.Service<Motion>().SetReduced(reduced);
        w.Drag({540, 700}, 300, 3);
        afterLift[reduced] = w.scroll->Offset();
        w.t.Frames(60);
        settled[reduced] = w.scroll->Offset();
        w.t.Frames(10);
        EXPECT_EQ(w.scroll->Offset(), settled[reduced]) << reduced << ": the glide has stopped";
    }
    EXPECT_GT(settled[0], afterLift[0] + 100) << "full motion: it glides on";
    EXPECT_EQ(settled[1], afterLift[1]) << "reduced motion: it stops with the finger";
}

TEST(ScrollArea, TheIndicatorShowsTheShareInView) {
    ScrollWorld w;
    w.t.world.Service<Motion>().SetReduced(true);
    EXPECT_FLOAT_EQ(w.barRect->anchorMax.y, 1);
    EXPECT_NEAR(w.barRect->anchorMin.y, 2.0f / 3, 1e-5f) << "a third of the content in view";
    w.Drag({540, 700}, 1000);
    w.Drag({540, 700}, 1000);
    w.t.Frames(1);
    EXPECT_NEAR(w.barRect->anchorMax.y, 1.0f / 3, 1e-5f);
    EXPECT_NEAR(w.barRect->anchorMin.y, 0, 1e-5f);
}

}  // namespace
