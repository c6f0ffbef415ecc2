// The interface service: immediate labels last one frame, the draw list paints what is visible in
// creation order, and panels write a trace line whenever a drawn frame shows or hides them.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"
#include "platform/view/Screen.h"
#include "UiTestWorld.h"

namespace {

// Draws one immediate label per interface call while `draw` is set.
class LabelDrawer : public Component {
public:
    // Cleared by the test to show that a label not drawn again disappears.
    bool draw = true;
    // Counts interface calls even while draw is off. The number goes into the text, so the label
    // of one frame can be told from that of another.
    int frame = 0;
    void OnGui() override {
        ++frame;
        if (draw)
            GetWorld().Service<UiService>().DrawLabel({0, 1882, 1080, 38}, "frame " + std::to_string(frame),
                                                      TextAlignment::UpperLeft, 38, {0, 0, 0.5f, 1});
    }
};

TEST(ImmediateLabels, AreKeptForTheFrameThatDrewThem) {
    UiTestWorld t;
    auto& drawer = t.world.CreateObject("Readout").AddComponent<LabelDrawer>();
    UiService& ui = t.world.Service<UiService>();
    // Two frames, because one could not show that old labels are dropped: kept labels would give a
    // size of 2, with "frame 1" first.
    t.Frames(2);
    ASSERT_EQ(ui.ImmediateLabels().size(), 1u) << "last frame's label is gone, this frame's is there";
    // Refers into the service's own list, so it is read only before the next Frames call, which
    // replaces the labels.
    const UiDrawItem& label = ui.ImmediateLabels()[0];
    EXPECT_EQ(label.text, "frame 2");
    EXPECT_EQ(label.rect, (PixelRect{0, 1882, 1080, 38}));
    EXPECT_EQ(label.alignment, TextAlignment::UpperLeft);
    EXPECT_FLOAT_EQ(label.fontSize, 38);
    EXPECT_EQ(label.color, (Rgba{0, 0, 0.5f, 1}));
    ASSERT_FALSE(ui.DrawList().empty());
    EXPECT_EQ(ui.DrawList().back().text, "frame 2") << "immediate labels are painted last";

    drawer.draw = false;
    // OnGui still runs in this frame but draws nothing, so both lists must come out empty.
    t.Frames(1);
    EXPECT_TRUE(ui.ImmediateLabels().empty());
    EXPECT_TRUE(ui.DrawList().empty());
}

TEST(DrawList, PaintsVisibleElementsInCreationOrderAtTheirScreenSize) {
    UiTestWorld t;
    // Half the layout size, so everything given in layout pixels below is drawn at a scale of 0.5.
    t.world.Service<Screen>().SetSize(540, 960);
    SceneObject& panel = t.world.CreateObject("Panel");
    // The panel has no UiRect and no parent, so its image covers the whole 540 x 960 screen.
    Image& background = panel.AddComponent<Image>();
    background.SetColor({0, 0, 0, 0.5f});
    SceneObject& bar = t.world.CreateObject("Progress", &panel);
    // Centred on the screen, 800 x 40 is drawn as 400 x 20. Its corner is at x 270 - 200 = 70 and
    // y 480 - 10 = 470.
    bar.AddComponent<UiRect>().PlaceAt({0.5f, 0.5f}, {800, 40});
    Image& fill = bar.AddComponent<Image>();
    fill.SetPicture("bar");
    fill.SetFillAmount(0.3f);
    Label& title = t.world.CreateObject("Title", &panel).AddComponent<Label>();
    title.SetText("Level 3");
    title.SetFontSize(60);
    SceneObject& hidden = t.world.CreateObject("Hidden", &panel);
    hidden.AddComponent<Label>().SetText("not drawn");
    // Switched off on the object itself, so the list holds three items and not four. The panel is
    // switched off further down to cover hiding through a parent.
    hidden.SetActive(false);
    t.Frames(1);

    const auto& list = t.world.Service<UiService>().DrawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, UiDrawItem::Kind::Image);
    EXPECT_EQ(list[0].rect, (PixelRect{0, 0, 540, 960}));
    EXPECT_EQ(list[0].color, (Rgba{0, 0, 0, 0.5f}));
    EXPECT_EQ(list[1].picture, "bar");
    EXPECT_EQ(list[1].rect, (PixelRect{70, 470, 400, 20}));
    EXPECT_FLOAT_EQ(list[1].fillAmount, 0.3f);
    EXPECT_EQ(list[2].kind, UiDrawItem::Kind::Label);
    EXPECT_EQ(list[2].text, "Level 3");
    EXPECT_FLOAT_EQ(list[2].fontSize, 30) << "font sizes scale with the layout";

    panel.SetActive(false);
    t.Frames(1);
    EXPECT_TRUE(t.world.Service<UiService>().DrawList().empty());
}

TEST(DrawList, ShowsElementsAsTheSceneFileSetsThem) {
    UiTestWorld t;
    // Neither child has a UiRect, so both fill the Hud's rectangle and are expected at the same
    // place.
    t.Load(R"([{"name": "Hud", "components": [{"type": "UiRect", "anchorMin": [0, 0.9], "offsetMin": [10, 0], "offsetMax": [-10, -10]}],
                "children": [
                  {"name": "Bar", "components": [{"type": "Image", "color": "#FF000080", "picture": "bar",
                                                  "fillAmount": 0.5, "fillOrigin": "Top"}]},
                  {"name": "Level", "components": [{"type": "Label", "text": "7", "fontSize": 50, "color": [1, 1, 1],
                                                    "alignment": "MiddleCenter"}]}]}])");
    t.Frames(1);
    const auto& list = t.world.Service<UiService>().DrawList();
    ASSERT_EQ(list.size(), 2u);
    // The lower edge is 0.9 x 1920 = 1728 and the left one 10. The upper right corner lies 10
    // inside the screen, at 1070 and 1910, which leaves 1060 x 182.
    const PixelRect hud{10, 1728, 1060, 182};
    EXPECT_EQ(list[0].rect, hud);
    ExpectNear(list[0].color, {1, 0, 0, 128 / 255.0f});
    EXPECT_EQ(list[0].picture, "bar");
    EXPECT_FLOAT_EQ(list[0].fillAmount, 0.5f);
    EXPECT_EQ(list[0].fillOrigin, FillOrigin::Top);
    EXPECT_EQ(list[1].rect, hud);
    EXPECT_EQ(list[1].text, "7");
    EXPECT_FLOAT_EQ(list[1].fontSize, 50);
    // The file gives three channels only, and the alpha comes out as 1.
    EXPECT_EQ(list[1].color, Rgba::White());
    EXPECT_EQ(list[1].alignment, TextAlignment::MiddleCenter);
}

// Returns the panel events in trace order, each as the event and the panel's name. The const_cast
// lets it take a const World; it only reads the lines.
std::vector<std::string> PanelLines(const World& world) {
    std::vector<std::string> out;
    for (const auto& line : const_cast<World&>(world).GetTrace().Lines()) {
        const std::string event = line["event"];
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves other events out.
        if (event.rfind("panel_", 0) == 0) out.push_back(event + " " + line["name"].get<std::string>());
    }
    return out;
}

TEST(PanelTrace, FollowsWhatEachDrawnFrameShows) {
    UiTestWorld t;
    SceneObject& canvas = t.world.CreateObject("Canvas");
    SceneObject& win = t.world.CreateObject("WinPanel", &canvas);
    Panel& winPanel = win.AddComponent<Panel>();
    SceneObject& lose = t.world.CreateObject("LosePanel", &canvas);
    Panel& losePanel = lose.AddComponent<Panel>();
    // Hidden before the first frame is drawn, so there is no change on screen to report.
    losePanel.Hide();
    t.Frames(1);
    EXPECT_EQ(PanelLines(t.world), (std::vector<std::string>{"panel_shown WinPanel"})) << "a hidden new panel says nothing";

    winPanel.Hide();
    t.Frames(1);
    // Shown and hidden again between two drawn frames. The trace compares what frames show, not
    // the calls, so no line may come of it.
    losePanel.Show();
    losePanel.Hide();  // within one frame: never on screen
    t.Frames(1);
    losePanel.Show();
    // The second frame changes nothing and must add no line: the panel is reported once, when it
    // appears.
    t.Frames(2);
    // WinPanel is already hidden by now, so only LosePanel gets a hidden line.
    canvas.SetActive(false);  // hiding an ancestor hides the panel
    t.Frames(1);
    EXPECT_EQ(PanelLines(t.world), (std::vector<std::string>{"panel_shown WinPanel", "panel_hidden WinPanel",
                                                             "panel_shown LosePanel", "panel_hidden LosePanel"}));
    EXPECT_FALSE(losePanel.IsShown());
    // The panel's own switch is still on. Only its ancestor is off, which is why IsShown and
    // ActiveSelf differ.
    EXPECT_TRUE(lose.ActiveSelf());
}

TEST(PanelTrace, ButtonsCanShowAndHidePanelsByOperation) {
    UiTestWorld t;
    // The target starts inactive, so the button's operation has to reach a panel that is not on
    // screen.
    t.Load(R"([{"name": "Tutorial", "active": false, "components": [{"type": "Panel"}]},
               {"name": "Help", "components": [{"type": "Button", "onClick": [
                   {"target": "Tutorial", "component": "Panel", "operation": "Show"}]}]}])");
    t.Frames(1);
    SceneObject* help = t.world.Find("Help");
    ASSERT_NE(help, nullptr);
    // Clicks the button directly, without touch input, so only the operation set in the scene file
    // is tested.
    help->GetComponent<Button>()->Click();
    t.Frames(1);
    // A single line: the first frame, drawn with the panel still hidden, wrote nothing.
    EXPECT_EQ(PanelLines(t.world), (std::vector<std::string>{"panel_shown Tutorial"}));
}

}  // namespace
