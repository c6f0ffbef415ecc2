// Label settings from a scene file: the outline is off unless a width is given, its width scales with the
// layout like the font size, and bad outline values are refused naming the file, the object and the field.
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/UiService.h"
#include "platform/view/Screen.h"
#include "support/CaseName.h"
#include "support/ExpectThrown.h"
#include "UiTestWorld.h"

namespace {

// Loads Labels from scene text and checks the outline, either as it reaches the draw list or as
// the error that refuses it. SceneWithLabel places the given settings after the label's text, and
// adds the comma only when there are any, so pass JSON members without a leading comma. The label
// it makes sits at Canvas/Title, the path the refusal cases expect in the error.
std::string SceneWithLabel(const std::string& settings) {
    return R"([{"name": "Canvas", "children": [{"name": "Title", "components": [{"type": "Label", "text": "Hi")" +
           (settings.empty() ? "" : ", " + settings) + "}]}]}]";
}

TEST(LabelOutline, IsOffByDefaultAndScalesWithTheLayoutWhenSet) {
    UiTestWorld t;
    // Half of the 1080 x 1920 layout both ways, so the scale is 0.5: font size 300 becomes 150 and
    // outline width 6 becomes 3.
    t.world.Service<Screen>().SetSize(540, 960);
    t.Load(R"([{"name": "Plain", "components": [{"type": "Label", "text": "a"}]},
               {"name": "Rimmed", "components": [{"type": "Label", "text": "b", "fontSize": 300,
                                                  "outlineWidth": 6, "outlineColor": "#FFFFFF80"}]}])");
    t.Frames(1);
    const auto& list = t.world.Service<UiService>().DrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].outlineWidth, 0) << "no outline unless asked for";
    EXPECT_FLOAT_EQ(list[1].fontSize, 150);
    EXPECT_FLOAT_EQ(list[1].outlineWidth, 3) << "layout pixels, halved on a half-size screen like the font";
    // The last hex pair is alpha: 0x80 is 128 of 255.
    ExpectNear(list[1].outlineColor, {1, 1, 1, 128 / 255.0f});
}

struct BadOutline {
    const char* name;
    const char* settings;
    // The setting's bare name; the test puts "Label." in front of it.
    const char* field;
    const char* problem;
};

class LabelRefusesOutlines : public testing::TestWithParam<BadOutline> {};

TEST_P(LabelRefusesOutlines, NamingFileObjectAndField) {
    UiTestWorld t;
    ExpectContentError([&] { t.Load(SceneWithLabel(GetParam().settings)); },
                       {.file = UiTestWorld::kFile,
                        .object = "Canvas/Title",
                        .field = std::string("Label.") + GetParam().field,
                        .problem = GetParam().problem});
    // Canvas is the parent of the refused label and has no fault of its own, so a count of zero
    // shows that it is gone too.
    EXPECT_EQ(t.world.ObjectCount(), 0u) << "a refused scene leaves nothing behind";
}

// The widths fail below the range, above it and by type. The colours fail on G, which is no hex
// digit, and on an array with too few channels.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelRefusesOutlines,
    testing::Values(BadOutline{"NegativeWidth", R"("outlineWidth": -2)", "outlineWidth", "must be between"},
                    BadOutline{"HugeWidth", R"("outlineWidth": 400)", "outlineWidth", "must be between"},
                    BadOutline{"WidthAsText", R"("outlineWidth": "thick")", "outlineWidth", "expected a number"},
                    BadOutline{"ColourNotHex", R"("outlineColor": "#GG0000")", "outlineColor", "expected a colour"},
                    BadOutline{"ColourTooShort", R"("outlineColor": [1, 1])", "outlineColor", "expected a colour"}),
    NameFrom<&BadOutline::name>{});

}  // namespace
