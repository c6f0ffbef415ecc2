// TouchInput: event order within and across frames, deltas, subscribers, interceptors, trace, bad input.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TouchFixture.h"
#include "platform/input/TouchInterceptor.h"

using Kinds = std::vector<std::string>;

namespace {

using TouchInputTest = TouchTest;

// Takes every press inside a rectangle and writes down what it is told.
class RectInterceptor : public TouchInterceptor {
public:
    RectInterceptor(Vec2 min, Vec2 max) : min_(min), max_(max) {}

    // The return value decides who owns the finger: true keeps it here until it is lifted, false
    // passes it on to the next interceptor or to the game. Refusals are written down too, so tests
    // can see who was asked.
    bool TakeFinger(int fingerId, Vec2 s) override {
        // The edges count as inside.
        bool inside = s.x >= min_.x && s.x <= max_.x && s.y >= min_.y && s.y <= max_.y;
        calls.push_back((inside ? "take " : "refuse ") + std::to_string(fingerId));
        return inside;
    }
    void MoveTakenFinger(int fingerId, Vec2 s) override { calls.push_back("move " + std::to_string(fingerId) + At(s)); }
    void ReleaseTakenFinger(int fingerId, Vec2 s) override {
        calls.push_back("release " + std::to_string(fingerId) + At(s));
    }
    void Hover(Vec2 s) override { calls.push_back("hover" + At(s)); }

    std::vector<std::string> calls;

private:
    // Cuts off fractions, so the expected texts work with whole-number coordinates.
    static std::string At(Vec2 s) { return " " + std::to_string(int(s.x)) + "," + std::to_string(int(s.y)); }
    Vec2 min_, max_;
};

}  // namespace

// --- Order ------------------------------------------------------------------------------------------

TEST_F(TouchInputTest, EachFrameRaisesDownsThenUpdatesOfEveryFingerThenUps) {
    struct Frame {
        std::function<void(TouchInput&)> input;
        Kinds expected;
    };
    // One TouchInput runs through all the rows, so each row starts with the fingers that the rows
    // before it left down.
    const Frame frames[] = {
        {[](TouchInput& t) { t.PressRaw(1, {10, 10}); }, {"down 0", "update 0"}},
        {[](TouchInput&) {}, {"update 0"}},
        {[](TouchInput& t) { t.PressRaw(2, {20, 20}); t.PressRaw(3, {30, 30}); },
         {"down 1", "down 2", "update 0", "update 1", "update 2"}},
        {[](TouchInput& t) { t.ReleaseRaw(1, {10, 10}); }, {"update 0", "update 1", "update 2", "up 0"}},
        // The lowest free index is reused; updates follow the order the fingers went down.
        {[](TouchInput& t) { t.PressRaw(4, {40, 40}); }, {"down 0", "update 1", "update 2", "update 0"}},
        // Two lifts, and a tap that starts and ends within one frame: it still gets down, update, up.
        // The same pointer pressing again in that frame is a new finger, not a repeat of the tap.
        {[](TouchInput& t) {
             // Pointers 2 and 3 hold indexes 1 and 2, and pointer 4 holds 0. Ups are raised last,
             // so the lifted fingers still occupy their indexes when the new ones go down: the tap
             // gets 3 and the second press gets 4.
             t.ReleaseRaw(2, {20, 20});
             t.ReleaseRaw(3, {30, 30});
             t.PressRaw(5, {50, 50});
             t.ReleaseRaw(5, {50, 50});
             // This press has no release in the frame, so index 4 is missing from the ups and goes
             // on updating in the next row.
             t.PressRaw(5, {55, 55});
         },
         {"down 3", "down 4", "update 1", "update 2", "update 0", "update 3", "update 4", "up 1", "up 2", "up 3"}},
        {[](TouchInput&) {}, {"update 0", "update 4"}},
        {[](TouchInput& t) { t.ReleaseRaw(4, {40, 40}); }, {"update 0", "update 4", "up 0"}},
        {[](TouchInput& t) { t.ReleaseRaw(5, {55, 55}); }, {"update 4", "up 4"}},
        {[](TouchInput&) {}, {}},
    };
    int n = 0;
    for (const Frame& frame : frames) {
        frame.input(touch);
        Step();
        EXPECT_EQ(recorder.TakeKinds(), frame.expected) << "frame " << ++n;
    }
    EXPECT_TRUE(touch.Fingers().empty());
}

TEST_F(TouchInputTest, RawInputWaitsForTheInputStepOfTheNextFrame) {
    // PressRaw only queues. Neither the events nor the finger list change before the world steps.
    touch.PressRaw(1, {10, 10});
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(touch.Fingers().empty());
    Step();
    ASSERT_EQ(touch.Fingers().size(), 1u);
    EXPECT_EQ(touch.Fingers()[0].PointerId(), 1);
}

TEST_F(TouchInputTest, PressQueuedByAHandlerArrivesInTheNextFrame) {
    int downs = 0;
    // The check for pointer 1 keeps the handler from queueing another press when pointer 2 goes
    // down.
    TouchInput::OnFingerDown.In(world).Subscribe(this, [&](Finger& f) {
        ++downs;
        if (f.PointerId() == 1) touch.PressRaw(2, {5, 5});
    });
    touch.PressRaw(1, {10, 10});
    Step();
    // The press queued during the raise is not handled in the same frame, so a handler that queues
    // input cannot keep the frame running.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(touch.Fingers().size(), 1u);
    Step();
    EXPECT_EQ(downs, 2);
}

// --- Positions and deltas ---------------------------------------------------------------------------

TEST_F(TouchInputTest, DeltaIsTheDragSinceTheLastUpdate) {
    touch.PressRaw(1, {100, 100});
    Step();
    // The press frame raises a down and an update, both with a zero delta because the finger has
    // not moved since it was pressed.
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0].finger.ScreenDelta(), Vec2(0, 0));
    EXPECT_EQ(recorder.seen[1].finger.ScreenDelta(), Vec2(0, 0));
    recorder.seen.clear();

    // Several moves in one frame add up; the update sees all of them.
    touch.MoveRaw(1, {110, 130});
    touch.MoveRaw(1, {120, 150});
    Step();
    ASSERT_EQ(recorder.seen.size(), 1u);
    // Refers into recorder.seen, so it must not be used after the clear below.
    const Finger& moved = recorder.seen[0].finger;
    EXPECT_EQ(moved.ScreenPosition(), Vec2(120, 150));
    // The last position is the one at the previous update, not the point in between at (110, 130).
    // The delta is therefore (120, 150) - (100, 100) = (20, 50).
    EXPECT_EQ(moved.LastScreenPosition(), Vec2(100, 100));
    EXPECT_EQ(moved.ScreenDelta(), Vec2(20, 50));
    recorder.seen.clear();

    Step();
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].finger.ScreenDelta(), Vec2(0, 0)) << "a finger held still has no drag";
    recorder.seen.clear();

    // The release point is part of the last frame's drag, seen by both its update and its up.
    touch.ReleaseRaw(1, {125, 140});
    Step();
    ASSERT_EQ(recorder.seen.size(), 2u);
    for (const SeenFinger& s : recorder.seen) {
        // From (120, 150) to (125, 140) is (5, -10). The up repeats the delta of the update before
        // it, so a handler that adds up deltas on both events would count this part twice.
        EXPECT_EQ(s.finger.ScreenDelta(), Vec2(5, -10)) << s.kind;
        EXPECT_TRUE(s.finger.IsReleased()) << s.kind;
        EXPECT_EQ(s.finger.StartScreenPosition(), Vec2(100, 100)) << s.kind;
    }
}

TEST_F(TouchInputTest, ADragWithinTheFirstFrameIsTheFirstDelta) {
    touch.PressRaw(1, {100, 100});
    touch.MoveRaw(1, {130, 90});
    Step();
    ASSERT_EQ(recorder.seen.size(), 2u);
    // The first delta is measured from the press point: (130, 90) - (100, 100) = (30, -10). The
    // down event shows the moved position as well, so the frame's raw input is applied before the
    // down is raised.
    for (const SeenFinger& s : recorder.seen) {
        EXPECT_EQ(s.finger.ScreenPosition(), Vec2(130, 90)) << s.kind;
        EXPECT_EQ(s.finger.ScreenDelta(), Vec2(30, -10)) << s.kind;
        EXPECT_FALSE(s.finger.IsReleased()) << s.kind;
    }
}

TEST_F(TouchInputTest, AgeCountsRealSecondsSinceTheFingerWentDown) {
    world.GetTime().SetTimeScale(0);  // a paused game still measures how long a finger is held
    touch.PressRaw(1, {1, 1});
    Step();
    // The frame of the press adds nothing to the age. Only the two steps after it count, which
    // gives 2 * kDt.
    EXPECT_EQ(touch.Fingers()[0].Age(), 0);
    Step();
    Step();
    EXPECT_FLOAT_EQ(touch.Fingers()[0].Age(), 2 * kDt);
}

// --- Subscribers ------------------------------------------------------------------------------------

TEST_F(TouchInputTest, SubscribersAreCalledInSubscriptionOrder) {
    // This also removes the handlers of the fixture's recorder, which leaves a, b and c as the
    // only subscribers.
    TouchInput::OnFingerDown.In(world).Clear();
    TouchInput::OnFingerUpdate.In(world).Clear();
    TouchInput::OnFingerUp.In(world).Clear();
    Kinds calls;
    const char* names[] = {"a", "b", "c"};
    for (const char* name : names) {
        // The name pointer serves as the subscriber key. It is captured by value because the loop
        // variable is gone by the time the handler runs, while calls is captured by reference to
        // collect from all the handlers.
        TouchInput::OnFingerDown.In(world).Subscribe(name, [&calls, name](Finger&) { calls.push_back(std::string("down ") + name); });
        TouchInput::OnFingerUpdate.In(world).Subscribe(name, [&calls, name](Finger&) { calls.push_back(std::string("update ") + name); });
        TouchInput::OnFingerUp.In(world).Subscribe(name, [&calls, name](Finger&) { calls.push_back(std::string("up ") + name); });
    }
    // A press and a release in one frame raise all three events within a single Step.
    touch.PressRaw(1, {1, 1});
    touch.ReleaseRaw(1, {1, 1});
    Step();
    EXPECT_EQ(calls, (Kinds{"down a", "down b", "down c", "update a", "update b", "update c", "up a", "up b", "up c"}));
}

TEST_F(TouchInputTest, UnsubscribingDuringARaiseTakesEffectAtTheNextRaise) {
    Kinds calls;
    // Only the addresses matter: they are the keys under which the handlers are subscribed and
    // removed.
    int a = 0, b = 0, c = 0;
    TouchInput::OnFingerDown.In(world).Subscribe(&a, [&](Finger&) { calls.push_back("a"); });
    TouchInput::OnFingerDown.In(world).Subscribe(&b, [&](Finger&) {
        calls.push_back("b");
        // The handler removes itself and the one after it while the raise is still running. The
        // first raise still reaches c, giving a, b, c; the second reaches only a.
        TouchInput::OnFingerDown.In(world).Unsubscribe(&b);
        TouchInput::OnFingerDown.In(world).Unsubscribe(&c);
    });
    TouchInput::OnFingerDown.In(world).Subscribe(&c, [&](Finger&) { calls.push_back("c"); });

    touch.PressRaw(1, {1, 1});
    touch.PressRaw(2, {2, 2});  // a second finger-down in the same frame is the next raise
    Step();
    EXPECT_EQ(calls, (Kinds{"a", "b", "c", "a"}));
    // The recorder subscribed under its own key, so removing &b and &c leaves its handlers in
    // place.
    EXPECT_EQ(recorder.TakeKinds(), (Kinds{"down 0", "down 1", "update 0", "update 1"}))
        << "other subscribers are untouched";
}

TEST_F(TouchInputTest, FingersReachOnlyTheSubscribersOfTheirOwnWorld) {
    // A second live world (a loader's scratch world, a mirror) steps beside this one with its own finger.
    World other;
    other.Log().SetEcho(false);
    // Subscribes to the same static events as the fixture's recorder, but through In(other), which
    // picks the subscriber list of that world.
    FingerRecorder otherRecorder(other);
    TouchInput& otherTouch = other.Service<TouchInput>();
    touch.PressRaw(1, {10, 10});
    otherTouch.PressRaw(5, {50, 50});
    otherTouch.PressRaw(6, {60, 60});
    Step();
    // Each world handles its queued input only when it is stepped itself.
    other.Step(kDt);
    touch.ReleaseRaw(1, {10, 10});
    Step();
    other.Step(kDt);
    // Indexes start at 0 in both worlds, so only the pointer id tells whose finger was seen. This
    // has to run before TakeKinds, which empties the list.
    for (const SeenFinger& s : recorder.seen) EXPECT_EQ(s.finger.PointerId(), 1);
    EXPECT_EQ(recorder.TakeKinds(), (Kinds{"down 0", "update 0", "update 0", "up 0"}));
    // Pointers 5 and 6 are never released, so the second frame raises only their updates.
    EXPECT_EQ(otherRecorder.TakeKinds(), (Kinds{"down 0", "down 1", "update 0", "update 1", "update 0", "update 1"}));
}

// --- Interceptors -----------------------------------------------------------------------------------

TEST_F(TouchInputTest, ATakenTouchGoesToItsInterceptorOnly) {
    RectInterceptor button({0, 0}, {100, 100});
    touch.AddInterceptor(&button);

    touch.PressRaw(7, {50, 50});    // on the button
    touch.PressRaw(8, {500, 500});  // beside it
    touch.HoverRaw({60, 60});
    Step();
    // The hover is reported after the presses of the frame. The refused press of pointer 8 is
    // listed because the button was asked about it.
    EXPECT_EQ(button.calls, (Kinds{"take 7", "refuse 8", "hover 60,60"}));
    // A taken finger uses up no index: pointer 8 gets 0 although pointer 7 was pressed first.
    EXPECT_EQ(recorder.TakeKinds(), (Kinds{"down 0", "update 0"}));
    ASSERT_EQ(touch.Fingers().size(), 1u);
    EXPECT_EQ(touch.Fingers()[0].PointerId(), 8);
    button.calls.clear();

    // Dragging off the button keeps the finger with the button.
    touch.MoveRaw(7, {300, 300});
    touch.MoveRaw(8, {510, 500});
    Step();
    touch.ReleaseRaw(7, {300, 310});
    touch.ReleaseRaw(8, {520, 500});
    Step();
    // The release brings its own point, (300, 310), and no separate move call is made for the last
    // stretch.
    EXPECT_EQ(button.calls, (Kinds{"move 7 300,300", "release 7 300,310"}));
    for (const SeenFinger& s : recorder.seen) EXPECT_EQ(s.finger.PointerId(), 8) << s.kind;
    EXPECT_EQ(recorder.TakeKinds(), (Kinds{"update 0", "update 0", "up 0"}));
}

TEST_F(TouchInputTest, PressesAreOfferedInTheOrderInterceptorsWereAdded) {
    RectInterceptor left({0, 0}, {100, 100});
    RectInterceptor wide({0, 0}, {1000, 1000});
    touch.AddInterceptor(&left);
    touch.AddInterceptor(&wide);
    touch.AddInterceptor(&left);  // a second add changes nothing

    touch.PressRaw(1, {50, 50});
    touch.PressRaw(2, {500, 500});
    touch.PressRaw(3, {1500, 1500});
    Step();
    // The first to accept ends the search: wide is never asked about pointer 1. Left is asked once
    // per press although it was added twice, and pointer 3, refused by both, becomes the game's
    // finger 0.
    EXPECT_EQ(left.calls, (Kinds{"take 1", "refuse 2", "refuse 3"}));
    EXPECT_EQ(wide.calls, (Kinds{"take 2", "refuse 3"}));
    EXPECT_EQ(recorder.TakeKinds(), (Kinds{"down 0", "update 0"}));
}

TEST_F(TouchInputTest, AFingerTakenByARemovedInterceptorStaysSwallowedUntilItIsLifted) {
    RectInterceptor button({0, 0}, {100, 100});
    touch.AddInterceptor(&button);
    touch.PressRaw(7, {50, 50});
    Step();
    // Removed while pointer 7 is still down, so its later move and release have no interceptor to
    // go to.
    touch.RemoveInterceptor(&button);

    touch.MoveRaw(7, {60, 60});
    Step();
    touch.ReleaseRaw(7, {60, 60});
    Step();
    EXPECT_EQ(button.calls, (Kinds{"take 7"})) << "a removed interceptor is never called again";
    EXPECT_TRUE(recorder.seen.empty()) << "the game never sees a finger that started on the button";

    // The same pointer id again: the release above ended the swallowing, which belongs to one
    // press and not to the pointer.
    touch.PressRaw(7, {50, 50});
    Step();
    EXPECT_EQ(recorder.TakeKinds(), (Kinds{"down 0", "update 0"})) << "the next press goes to the game";
}

// --- Trace ------------------------------------------------------------------------------------------

// Down and up, and a move only in a frame in which the finger travelled (not one per update).
TEST_F(TouchInputTest, TraceHasOneLinePerFingerDownMoveAndUp) {
    // Recording has to be on before the press, or the touch_down line would be missing.
    world.GetTrace().SetRecording(true);
    touch.PressRaw(1, {10, 20});
    Step();
    touch.MoveRaw(1, {30, 40});
    Step();
    // A frame without movement. It adds no line but still counts, which is why the up below is in
    // frame 4.
    Step();
    // The finger also travels in this frame, from (30, 40) to (50, 60), yet only touch_up is
    // written, carrying the final point.
    touch.ReleaseRaw(1, {50, 60});
    Step();

    std::vector<nlohmann::json> lines;
    // Keeps only the touch events, so that trace lines of other kinds do not upset the count.
    for (const nlohmann::json& line : world.GetTrace().Lines())
        if (line["event"].get<std::string>().starts_with("touch")) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "touch_down");
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[0]["id"], 0);
    EXPECT_EQ(lines[0]["x"], 10);
    EXPECT_EQ(lines[0]["y"], 20);
    EXPECT_EQ(lines[1]["event"], "touch_move");
    EXPECT_EQ(lines[1]["frame"], 2);
    EXPECT_EQ(lines[1]["id"], 0);
    EXPECT_EQ(lines[1]["x"], 30);
    EXPECT_EQ(lines[1]["y"], 40);
    EXPECT_EQ(lines[2]["event"], "touch_up");
    EXPECT_EQ(lines[2]["frame"], 4);
    EXPECT_EQ(lines[2]["x"], 50);
    EXPECT_EQ(lines[2]["y"], 60);
}

// --- Bad raw input ----------------------------------------------------------------------------------

TEST_F(TouchInputTest, BadRawInputIsLoggedOrIgnoredWithoutHarm) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(TouchInput&)> input;
        Kinds expected;
        const char* logged;  // a fragment of the one log line, or empty for none
    };
    const Case cases[] = {
        {"move of a pointer that is not down", [](TouchInput& t) { t.MoveRaw(9, {1, 1}); }, {}, ""},
        {"release of a pointer that is not down", [](TouchInput& t) { t.ReleaseRaw(9, {1, 1}); }, {}, ""},
        {"second press without a release",
         [](TouchInput& t) {
             t.PressRaw(9, {1, 1});
             // The repeated press is logged and raises no second down. The finger stays the same
             // one, and a single release ends it.
             t.PressRaw(9, {5, 5});
             t.ReleaseRaw(9, {5, 5});
         },
         {"down 0", "update 0", "up 0"}, "pointer 9 pressed while already down"},
        {"press at a point that is not a number", [nan](TouchInput& t) { t.PressRaw(9, {nan, 1}); }, {},
         "pointer 9 sent a screen point that is not a number"},
        {"move to a point that is not a number",
         [nan](TouchInput& t) {
             t.PressRaw(9, {1, 1});
             // Only this move is dropped. The finger stays down and the release that follows still
             // ends it normally.
             t.MoveRaw(9, {1, nan});
             t.ReleaseRaw(9, {2, 2});
         },
         {"down 0", "update 0", "up 0"}, "not a number"},
    };
    for (const Case& c : cases) {
        // Each case counts its own log lines, so those of the case before must go first.
        world.Log().Clear();
        c.input(touch);
        Step();
        EXPECT_EQ(recorder.TakeKinds(), c.expected) << c.name;
        // Every case has to end with no finger down, or the next one would start with a leftover
        // finger and raise extra updates.
        EXPECT_TRUE(touch.Fingers().empty()) << c.name;
        if (*c.logged) {
            // The exact count also catches a message that is logged twice for one bad input.
            EXPECT_EQ(world.Log().Lines().size(), 1u) << c.name;
            EXPECT_TRUE(world.Log().Contains(c.logged)) << c.name;
        } else {
            EXPECT_TRUE(world.Log().Lines().empty()) << c.name;
        }
    }
}
