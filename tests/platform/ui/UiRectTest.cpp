// Anchored rectangles: one layout on screens of several sizes, nesting, and refused anchors.
#include <string>

#include <gtest/gtest.h>

#include "platform/content/ContentError.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Screen.h"
#include "UiTestWorld.h"
#include "support/CaseName.h"
#include "support/ExpectThrown.h"

namespace {

void ExpectRect(PixelRect actual, PixelRect expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

// A top bar stretched across the width, 200 layout pixels high with 20 of margin; inside it a
// 300 x 100 button pinned to the bar's right end, 40 in from the edge.
struct Layout {
    UiTestWorld t;
    UiRect* bar;
    UiRect* button;
    SceneObject* label;  // a child of the button without its own UiRect

    explicit Layout(int width, int height) {
        t.world.Service<Screen>().SetSize(width, height);
        SceneObject& barObject = t.world.CreateObject("Bar");
        bar = &barObject.AddComponent<UiRect>();
        bar->anchorMin = {0, 1};
        bar->anchorMax = {1, 1};
        bar->offsetMin = {20, -220};
        bar->offsetMax = {-20, -20};
        SceneObject& buttonObject = t.world.CreateObject("Button", &barObject);
        button = &buttonObject.AddComponent<UiRect>();
        button->PlaceAt({1, 0.5f}, {300, 100});
        button->offsetMin.x -= 190;
        button->offsetMax.x -= 190;
        label = &t.world.CreateObject("Caption", &buttonObject);
    }
};

struct ScreenCase {
    const char* name;
    int width, height;
    PixelRect bar, button;
};

class UiRectOnScreens : public testing::TestWithParam<ScreenCase> {};

TEST_P(UiRectOnScreens, AnchorsFollowTheScreenAndOffsetsScaleWithTheLayout) {
    const ScreenCase& c = GetParam();
    Layout layout(c.width, c.height);
    ExpectRect(layout.bar->ScreenRect(), c.bar, "bar");
    ExpectRect(layout.button->ScreenRect(), c.button, "button");
    ExpectRect(UiRect::RectOf(*layout.label), c.button, "an object without a UiRect fills its parent's");
}

// Scale = min(width / 1080, height / 1920). The bar spans the width less 2 x 20 x scale; the button is
// 300 x 100 x scale, its right edge (40 x scale) inside the bar's right edge, centred on the bar's height.
INSTANTIATE_TEST_SUITE_P(
    Screens, UiRectOnScreens,
    testing::Values(ScreenCase{"Reference", 1080, 1920, {20, 1700, 1040, 200}, {720, 1750, 300, 100}},
                    ScreenCase{"HalfSize", 540, 960, {10, 850, 520, 100}, {360, 875, 150, 50}},
                    // Taller than the reference: width decides the scale (1.25), the bar sits at the top.
                    ScreenCase{"TallPhone", 1350, 2800, {25, 2525, 1300, 250}, {900, 2587.5f, 375, 125}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(UiRect, ScreenRectFollowsAScreenResize) {
    Layout layout(1080, 1920);
    layout.t.world.Service<Screen>().SetSize(540, 960);
    ExpectRect(layout.bar->ScreenRect(), {10, 850, 520, 100}, "bar after resize");
}

struct BadAnchor {
    const char* name;
    const char* settings;
    const char* field;
};

class UiRectRefusesAnchors : public testing::TestWithParam<BadAnchor> {};

TEST_P(UiRectRefusesAnchors, NamingFileObjectAndField) {
    UiTestWorld t;
    const std::string scene = std::string(R"([{"name": "Canvas", "children": [{"name": "Box", "components": [{"type": "UiRect", )") +
                              GetParam().settings + "}]}]}]";
    ExpectContentError([&] { t.Load(scene); }, {.file = UiTestWorld::kFile,
                                                .object = "Canvas/Box",
                                                .field = std::string("UiRect.") + GetParam().field});
    EXPECT_EQ(t.world.ObjectCount(), 0u) << "a refused scene leaves nothing behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, UiRectRefusesAnchors,
                         testing::Values(BadAnchor{"MinBelowZero", R"("anchorMin": [-0.1, 0])", "anchorMin"},
                                         BadAnchor{"MaxAboveOne", R"("anchorMax": [1, 1.5])", "anchorMax"},
                                         BadAnchor{"MaxBeforeMin", R"("anchorMin": [0.6, 0], "anchorMax": [0.4, 1])", "anchorMax"}),
                         NameFrom<&BadAnchor::name>{});

}  // namespace
