// Buttons: state colours on their image, touches through TouchInput (press, drag off and back, release,
// hover, stacking), and clicks that run operations bound in the scene file, resolved when it is loaded.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/ContentError.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"
#include "UiTestWorld.h"
#include "support/ExpectThrown.h"

namespace {

// With the default 1080 x 1920 screen and a centred 400 x 200 button, the button covers x 340 to
// 740 and y 860 to 1060. This point is its centre; the next one is well below y 860, so it misses.
constexpr Vec2 kOnButton{540, 960};
constexpr Vec2 kOffButton{540, 200};

// A 400 x 200 button in the middle of the default 1080 x 1920 screen, with its image.
struct ButtonWorld {
    // Members are initialised in the order they are declared: the world first, then the object in
    // it, then the image and the button on that object. Reordering them would bind references
    // through something not yet built, whatever order the constructor's list shows.
    UiTestWorld t;
    SceneObject& object = t.world.CreateObject("Play");
    Image& image;
    Button& button;
    // Counts the finger-downs that reach a listener outside the interface. A press the button
    // takes for itself leaves it unchanged, which is how the tests tell who got the finger.
    int gameFingerDowns = 0;

    explicit ButtonWorld(bool interactable = true)
        : image(AddRectAndImage(object)), button(object.AddComponent<Button>()) {
        ColorBlock colors;
        colors.normal = {1, 1, 1, 1};
        colors.highlighted = {0.8f, 0.8f, 1, 1};
        colors.pressed = {0.4f, 0.4f, 0.4f, 1};
        colors.selected = {0.8f, 1, 0.8f, 1};
        colors.disabled = {0.5f, 0.5f, 0.5f, 0.5f};
        // Every state colour is scaled by this before it is shown: pressed 0.4 becomes 0.5,
        // disabled 0.5 becomes 0.625, and normal 1 becomes 1.25, cut to 1.
        colors.colorMultiplier = 1.25f;
        colors.fadeDuration = 0.1f;
        button.SetColors(colors);
        button.SetInteractable(interactable);
        TouchInput::OnFingerDown.In(t.world).Subscribe(this, [this](Finger&) { ++gameFingerDowns; });
        // One frame runs after the colours and the interactable flag are set, so each test begins
        // with the button already showing its starting state.
        t.Frames(1);
    }
    // The subscribed lambda holds this, so it is removed while the world is still alive; members
    // are destroyed only after this body has run.
    ~ButtonWorld() { TouchInput::OnFingerDown.In(t.world).Unsubscribe(this); }
    // A copy would hold references into the original's world, and the subscription would still
    // count on the original.
    ButtonWorld(const ButtonWorld&) = delete;
    ButtonWorld& operator=(const ButtonWorld&) = delete;

    static Image& AddRectAndImage(SceneObject& o) {
        o.AddComponent<UiRect>().PlaceAt({0.5f, 0.5f}, {400, 200});
        return o.AddComponent<Image>();
    }
    TouchInput& Touch() { return t.world.Service<TouchInput>(); }
};

TEST(ButtonState, AtStartShowsNormalOrDisabledWithoutFade) {
    for (bool interactable : {true, false}) {
        ButtonWorld w(interactable);
        // The multiplier 1.25 applies; what goes beyond 1 is cut off.
        const Rgba expected = interactable ? Rgba{1, 1, 1, 1} : Rgba{0.625f, 0.625f, 0.625f, 0.625f};
        EXPECT_FALSE(w.image.IsFading()) << interactable;
        ExpectNear(w.image.Color(), expected, interactable ? "normal" : "disabled");
    }
}

TEST(ButtonState, PressFadesToPressedInRealTimeEvenWithTimeScaleZero) {
    ButtonWorld w;
    // With game time stopped, a fade that ran on scaled time would stay at its first colour, and
    // both colour checks below would fail.
    w.t.world.GetTime().SetTimeScale(0);
    w.Touch().PressRaw(1, kOnButton);
    w.t.Frames(1);
    EXPECT_EQ(w.button.CurrentState(), SelectionState::Pressed);
    // The fade runs from 1 to 0.4 x 1.25 = 0.5, so half of it gives 0.75. One frame is 0.05 s, and
    // the second frame completes the 0.1 s.
    ExpectNear(w.image.Color(), {0.75f, 0.75f, 0.75f, 1}, "halfway after 0.05 s of the 0.1 s fade");
    w.t.Frames(1);
    ExpectNear(w.image.Color(), {0.5f, 0.5f, 0.5f, 1}, "pressed colour times the multiplier");
}

TEST(ButtonState, BecomingNotInteractableFadesToDisabledAndRefusesFingers) {
    ButtonWorld w;
    w.button.SetInteractable(false);
    // The state changes at once, with no frame in between; only the colour needs the two frames
    // that follow.
    EXPECT_EQ(w.button.CurrentState(), SelectionState::Disabled);
    w.t.Frames(2);
    ExpectNear(w.image.Color(), {0.625f, 0.625f, 0.625f, 0.625f});
    w.Touch().PressRaw(1, kOnButton);
    w.t.Frames(1);
    EXPECT_EQ(w.gameFingerDowns, 1) << "the finger goes on to the game";
}

// A finger's path: where it goes down, where it moves, where it lifts; what the button did.
struct TouchCase {
    const char* name;
    // Needs at least two points. The first is pressed and the last is released, so a path of two
    // has no moves.
    std::vector<Vec2> path;  // down, moves..., up
    bool takenFromGame;
    int clicks;
    SelectionState after;
};

class ButtonTouch : public testing::TestWithParam<TouchCase> {};

TEST_P(ButtonTouch, ClicksOnlyWhenReleasedOverTheButtonItWentDownOn) {
    const TouchCase& c = GetParam();
    ButtonWorld w;
    int clicks = 0;
    w.button.OnClick.Subscribe(&clicks, [&clicks] { ++clicks; });
    w.Touch().PressRaw(7, c.path.front());
    w.t.Frames(1);
    // Visits only the points between the first and the last. Tap has two points, so 1 + 1 < 2
    // fails at once and nothing moves; DragOffAndBack has four, so points 1 and 2 are moves. A
    // frame after each move lets the button react to every position.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
        w.Touch().MoveRaw(7, c.path[i]);
        w.t.Frames(1);
    }
    w.Touch().ReleaseRaw(7, c.path.back());
    w.t.Frames(1);
    EXPECT_EQ(w.gameFingerDowns, c.takenFromGame ? 0 : 1);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(w.button.CurrentState(), c.after);
}

// The point {700, 1000} is off centre but still inside the button, so coming back anywhere over it
// counts. StartsBeside ends over the button yet gives no click, because the finger went down
// elsewhere and belongs to the game. The last argument turns each name into part of the test's
// name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, ButtonTouch,
    testing::Values(TouchCase{"Tap", {kOnButton, kOnButton}, true, 1, SelectionState::Selected},
                    TouchCase{"DragOffAndLift", {kOnButton, kOffButton, kOffButton}, true, 0, SelectionState::Selected},
                    TouchCase{"DragOffAndBack", {kOnButton, kOffButton, {700, 1000}, {700, 1000}}, true, 1,
                              SelectionState::Selected},
                    TouchCase{"StartsBeside", {kOffButton, kOnButton, kOnButton}, false, 0, SelectionState::Normal}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ButtonTouchState, ShowsPressedOnlyWhileTheHoldingFingerIsOver) {
    ButtonWorld w;
    w.Touch().PressRaw(1, kOnButton);
    w.t.Frames(1);
    EXPECT_EQ(w.button.CurrentState(), SelectionState::Pressed);
    w.Touch().MoveRaw(1, kOffButton);
    w.t.Frames(1);
    // The finger is still down and still held by the button, so the state falls back to Selected,
    // not Normal, and can return to Pressed.
    EXPECT_EQ(w.button.CurrentState(), SelectionState::Selected);
    w.Touch().MoveRaw(1, kOnButton);
    w.t.Frames(1);
    EXPECT_EQ(w.button.CurrentState(), SelectionState::Pressed);
}

TEST(ButtonTouchState, HoverHighlightsAndATouchElsewhereDeselects) {
    ButtonWorld w;
    w.Touch().HoverRaw(kOnButton);
    w.t.Frames(1);
    EXPECT_EQ(w.button.CurrentState(), SelectionState::Highlighted);
    w.Touch().HoverRaw(kOffButton);
    w.t.Frames(1);
    EXPECT_EQ(w.button.CurrentState(), SelectionState::Normal);

    w.Touch().PressRaw(1, kOnButton);
    // Press and release arrive within the same frame, and the button still ends up Selected; a
    // quick tap must not be lost.
    w.Touch().ReleaseRaw(1, kOnButton);
    w.t.Frames(1);
    EXPECT_EQ(w.button.CurrentState(), SelectionState::Selected);
    // A second finger going down beside the button is enough to deselect it; nothing has to be
    // released first.
    w.Touch().PressRaw(2, kOffButton);
    w.t.Frames(1);
    EXPECT_EQ(w.button.CurrentState(), SelectionState::Normal);
}

TEST(ButtonStacking, TheLaterButtonIsOnTopAndDecidesAlone) {
    ButtonWorld w;
    SceneObject& coverObject = w.t.world.CreateObject("Cover");
    // The cover has the same place and size as the first button, so only the order of creation
    // decides which is on top.
    ButtonWorld::AddRectAndImage(coverObject);
    Button& cover = coverObject.AddComponent<Button>();
    int underClicks = 0, coverClicks = 0;
    w.button.OnClick.Subscribe(&underClicks, [&] { ++underClicks; });
    cover.OnClick.Subscribe(&coverClicks, [&] { ++coverClicks; });
    w.t.Frames(1);

    EXPECT_EQ(w.t.world.Service<UiService>().ButtonAt(kOnButton), &cover);
    w.Touch().PressRaw(1, kOnButton);
    w.Touch().ReleaseRaw(1, kOnButton);
    w.t.Frames(1);
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(underClicks, 0);

    cover.SetInteractable(false);
    w.Touch().PressRaw(1, kOnButton);
    w.Touch().ReleaseRaw(1, kOnButton);
    w.t.Frames(1);
    // The cover refuses the tap but still hides what is beneath it, so the finger goes on to the
    // game. That is the one finger-down counted below; the first tap was taken by the cover.
    EXPECT_EQ(underClicks, 0) << "a disabled button on top shields the one below";
    EXPECT_EQ(w.gameFingerDowns, 1);

    coverObject.SetActive(false);
    w.Touch().PressRaw(1, kOnButton);
    w.Touch().ReleaseRaw(1, kOnButton);
    w.t.Frames(1);
    EXPECT_EQ(underClicks, 1) << "a hidden button is not in the way";
}

TEST(ButtonStacking, HidingAHeldButtonCancelsItsClick) {
    ButtonWorld w;
    int clicks = 0;
    w.button.OnClick.Subscribe(&clicks, [&] { ++clicks; });
    w.Touch().PressRaw(1, kOnButton);
    w.t.Frames(1);
    // The button is hidden between press and release. The press was already taken from the game,
    // so the release must neither click nor hand the finger over late.
    w.object.SetActive(false);
    w.Touch().ReleaseRaw(1, kOnButton);
    w.t.Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(w.gameFingerDowns, 0) << "the finger stays with the interface until it lifts";
}

// --- Bindings in scene files --------------------------------------------------------------------------

std::string SceneWithBinding(const std::string& onClick) {
    return R"([{"name": "Game", "components": [{"type": "Counter"}]},
               {"name": "Other"},
               {"name": "Canvas", "children": [{"name": "Play", "components": [
                   {"type": "UiRect"}, {"type": "Image"}, {"type": "Button", "onClick": )" +
           onClick + "}]}]}]";
}

TEST(ButtonBinding, ClickRunsTheBoundOperationsInOrderThenOnClick) {
    UiTestWorld t;
    t.Load(SceneWithBinding(R"([{"target": "Game", "component": "Counter", "operation": "Bump"},
                                {"target": "Game", "component": "Counter", "operation": "Bump"},
                                {"target": "Game", "component": "Counter", "operation": "Reset"},
                                {"target": "Game", "component": "Counter", "operation": "Bump"}])"));
    t.Frames(1);
    Counter& counter = *t.world.Find("Game")->GetComponent<Counter>();
    Button& button = *t.world.Find("Play")->GetComponent<Button>();
    // Starts at -1, a count the bindings cannot produce, so a handler that never ran is told apart
    // from one that ran and saw 0.
    int bumpsSeenByOnClick = -1;
    button.OnClick.Subscribe(&button, [&] { bumpsSeenByOnClick = counter.bumps; });

    EXPECT_TRUE(button.Click());
    // Bump, Bump, Reset, Bump takes the counter through 1, 2, 0, 1. Running Reset last would leave
    // 0, and skipping it would leave 3, so 1 confirms the order. The handler also sees 1, so it
    // ran after the last binding.
    EXPECT_EQ(counter.bumps, 1);
    EXPECT_EQ(bumpsSeenByOnClick, 1);

    button.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(counter.bumps, 1) << "a button that is not interactable runs nothing";
}

TEST(ButtonBinding, ACallToADestroyedComponentIsSkippedWithALogLine) {
    UiTestWorld t;
    t.Load(SceneWithBinding(R"([{"target": "Game", "component": "Counter", "operation": "Bump"}])"));
    t.Frames(1);
    t.world.Destroy(*t.world.Find("Game"));
    t.Frames(1);
    // Click still returns true: the button accepted the click, and only the call to the missing
    // target was left out.
    EXPECT_TRUE(t.world.Find("Play")->GetComponent<Button>()->Click());
    EXPECT_TRUE(t.world.Log().Contains("onClick[0] calls a component that is gone")) << testing::PrintToString(t.world.Log().Lines());
}

TEST(ButtonBinding, ACopyOfALiveTreeCallsItsOwnCopyOfTheTarget) {
    UiTestWorld t;
    t.Load(R"([{"name": "Popup", "components": [{"type": "Counter"}], "children": [
                 {"name": "Ok", "components": [{"type": "Button", "onClick": [
                     {"target": "Popup", "component": "Counter", "operation": "Bump"}]}]}]}])");
    SceneObject& original = *t.world.Find("Popup");
    // Both trees now hold a Counter, while the scene text names its target just as Popup. The
    // counts 1 and 0 show that the copied button calls into its own tree; a binding still tied to
    // the original would give 0 and 1.
    SceneObject& copy = t.world.Spawn(original, Vec3{}, Quat{});
    t.Frames(1);
    copy.FindChild("Ok")->GetComponent<Button>()->Click();
    EXPECT_EQ(copy.GetComponent<Counter>()->bumps, 1);
    EXPECT_EQ(original.GetComponent<Counter>()->bumps, 0);
}

struct BadBinding {
    const char* name;
    const char* onClick;
    std::vector<std::string> mentions;  // in the problem text
};

class ButtonBindingRefused : public testing::TestWithParam<BadBinding> {};

TEST_P(ButtonBindingRefused, AtLoadNamingFileObjectFieldAndWhatIsMissing) {
    UiTestWorld t;
    ExpectContentError([&] { t.Load(SceneWithBinding(GetParam().onClick)); },
                       {.file = UiTestWorld::kFile, .object = "Canvas/Play", .mentions = GetParam().mentions});
    // Game and Other have nothing wrong with them, but they must not remain either: one bad
    // binding refuses the whole scene.
    EXPECT_EQ(t.world.ObjectCount(), 0u) << "a refused scene leaves nothing behind";
}

// UnknownOperation puts a valid binding first, so the error must give index 1 and not simply 0.
// Panel and Scoreboard fail differently: the first is a known type that Game does not have, the
// second is not registered at all. Gmae is misspelt on purpose, and the message must quote it as
// written.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonBindingRefused,
    testing::Values(
        BadBinding{"UnknownOperation",
                   R"([{"target": "Game", "component": "Counter", "operation": "Bump"},
                       {"target": "Game", "component": "Counter", "operation": "Jump"}])",
                   {"onClick[1].operation", "\"Jump\"", "Counter", "Bump, Reset"}},
        BadBinding{"OperationOfAnotherType", R"([{"target": "Game", "component": "Panel", "operation": "Bump"}])",
                   {"onClick[0].component", "\"Game\" has no Panel"}},
        BadBinding{"UnregisteredType", R"([{"target": "Game", "component": "Scoreboard", "operation": "Bump"}])",
                   {"onClick[0].component", "\"Scoreboard\" is not a registered component type"}},
        BadBinding{"TargetWithoutTheComponent", R"([{"target": "Other", "component": "Counter", "operation": "Bump"}])",
                   {"onClick[0].component", "\"Other\" has no Counter"}},
        BadBinding{"NoTarget", R"([{"component": "Counter", "operation": "Bump"}])", {"onClick[0].target", "no object"}},
        BadBinding{"NoSuchObject", R"([{"target": "Gmae", "component": "Counter", "operation": "Bump"}])",
                   {"onClick[0].target", "\"Gmae\""}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
