// FrameOrderTest - the order of the calls inside World::Step, seen through a component that logs them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

using Log = std::vector<std::string>;

// Logs "<name>.<call>" for each call; optional hooks add behaviour to OnStart and OnUpdate.
class Recorder : public Component {
public:
    // Only a reference to the log is kept, so the log must outlive the component, including its
    // destroy call.
    Recorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

    // Each hook runs after its own call is noted, so whatever it causes is logged behind that
    // "start" or "update". An empty hook is skipped.
    std::function<void(Recorder&)> onStart, onUpdate;

    void OnCreate() override { Note("create"); }
    void OnStart() override {
        Note("start");
        if (onStart) onStart(*this);
    }
    void OnUpdate() override {
        Note("update");
        if (onUpdate) onUpdate(*this);
    }
    void OnGui() override { Note("gui"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(const std::string& call) { log_.push_back(name_ + "." + call); }
    // Lets a hook give the same log to another Recorder that it adds.
    Log& Shared() { return log_; }

private:
    Log& log_;
    std::string name_;
};

// The parameters are held by value across the wait. self may be a raw pointer because the sequence
// is started on that component and stops with it; victim belongs to another object and could go
// first, so it is a weak handle.
FrameSequence NoteAfterOneFrame(Recorder* self, Ref<Component> victim) {
    co_await NextFrame{};
    self->Note("sequence");
    // Get gives null if the victim went during the wait, and then there is nothing to destroy.
    if (Component* v = victim.Get()) v->GetWorld().Destroy(*v);
}

class FrameOrder : public ::testing::Test {
protected:
    FrameOrder() { world.Log().SetEcho(false); }
    // The log since the last call.
    Log Take() { return std::exchange(log, {}); }

    Log log;  // before the world: components still log while the world goes
    World world;
};

TEST_F(FrameOrder, StepsRunInTheirFixedOrder) {
    SceneObject& first = world.CreateObject("first");
    SceneObject& second = world.CreateObject("second");
    Recorder& a = first.AddComponent<Recorder>(log, "a");
    Recorder& b = second.AddComponent<Recorder>(log, "b");
    EXPECT_EQ(Take(), (Log{"a.create", "b.create"}));

    // Both start at -1, which no frame or time has, so a start call that never came would fail the
    // checks.
    std::int64_t frameAtStart = -1;
    double timeAtStart = -1;
    a.onStart = [&](Recorder& self) {
        frameAtStart = self.GetWorld().GetTime().FrameCount();
        timeAtStart = self.GetWorld().GetTime().GameTime();
        // Runs up to the NextFrame wait inside this start call, in frame 1. That is why
        // "a.sequence" shows up in the second step and not in the first.
        self.StartSequence(NoteAfterOneFrame(&self, b.RefTo()));
    };

    world.Step(0.25f);
    EXPECT_EQ(frameAtStart, 1) << "time advances before the start calls";
    EXPECT_DOUBLE_EQ(timeAtStart, 0.25);
    // Each pass goes through all components before the next pass begins: both starts, then both
    // updates, then both interface calls.
    EXPECT_EQ(Take(), (Log{"a.start", "b.start", "a.update", "b.update", "a.gui", "b.gui"}));

    // The sequence resumes after every per-frame call and destroys b; b's destroy call follows the
    // sequences, and the interface calls come last (none for the destroyed b).
    world.Step(0.25f);
    EXPECT_EQ(Take(), (Log{"a.update", "b.update", "a.sequence", "b.destroy", "a.gui"}));
}

TEST_F(FrameOrder, PerFrameCallsFollowComponentCreationNotObjects) {
    SceneObject& early = world.CreateObject("early");
    SceneObject& late = world.CreateObject("late");
    // The creation order one, two, three alternates between the objects, while "early" is the
    // older object. Going object by object would put two first.
    late.AddComponent<Recorder>(log, "one");
    Recorder& two = early.AddComponent<Recorder>(log, "two");
    late.AddComponent<Recorder>(log, "three");
    world.Step(0.1f);
    // Destroyed between steps, two gets no further update, but its destroy call waits for the next
    // step, where it falls between the updates and the interface calls.
    world.Destroy(two);
    early.AddComponent<Recorder>(log, "four");
    // Drops the first frame and "four.create", which AddComponent logged at once.
    Take();

    world.Step(0.1f);
    EXPECT_EQ(Take(), (Log{"four.start", "one.update", "three.update", "four.update", "two.destroy", "one.gui",
                           "three.gui", "four.gui"}));
}

// The passes drop components that have nothing to do (the base OnUpdate and OnGui) and keep the
// unstarted ones that wait for their object; the calls that remain keep creation order.
TEST_F(FrameOrder, IdleAndWaitingComponentsKeepTheOrderOfTheRest) {
    SceneObject& shown = world.CreateObject("shown");
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    shown.AddComponent<Recorder>(log, "a");
    // A plain Component overrides nothing and logs nothing; it only takes a place between a and b
    // in creation order.
    Component& idle = shown.AddComponent<Component>();
    hidden.AddComponent<Recorder>(log, "b");
    shown.AddComponent<Recorder>(log, "c");
    Take();
    world.Step(0.1f);
    // The second step runs on whatever the first one left behind, so a component dropped or
    // misplaced by a pass would show here.
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Log{"a.start", "c.start", "a.update", "c.update", "a.gui", "c.gui", "a.update", "c.update",
                           "a.gui", "c.gui"}));

    // b was created between a and c but starts two frames after them. It must still update between
    // them, and d, created last, comes last.
    hidden.SetActive(true);
    world.Destroy(idle);
    shown.AddComponent<Recorder>(log, "d");
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Log{"d.create", "b.start", "d.start", "a.update", "b.update", "c.update", "d.update", "a.gui",
                           "b.gui", "c.gui", "d.gui"}));
}

struct Dormancy {
    const char* name;
    // With on false it puts the component to sleep, with on true it wakes it. The test calls it
    // once each way on the same objects.
    std::function<void(SceneObject& parent, SceneObject& object, Component& c, bool on)> set;
};

class FrameOrderDormancy : public FrameOrder, public ::testing::WithParamInterface<Dormancy> {};

TEST_P(FrameOrderDormancy, NoStartOrUpdateUntilActive) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& object = world.CreateObject("object", &parent);
    Recorder& r = object.AddComponent<Recorder>(log, "r");
    // Put to sleep before the first step, so r has its create call but has never started.
    GetParam().set(parent, object, r, false);
    Take();

    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_EQ(Take(), Log{});
    EXPECT_FALSE(r.IsActiveAndEnabled());

    // Waking makes up for the missed start: r starts, updates and draws in the same step.
    GetParam().set(parent, object, r, true);
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Log{"r.start", "r.update", "r.gui"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameOrderDormancy,
    ::testing::Values(
        Dormancy{"InactiveObject", [](SceneObject&, SceneObject& o, Component&, bool on) { o.SetActive(on); }},
        Dormancy{"InactiveParent", [](SceneObject& p, SceneObject&, Component&, bool on) { p.SetActive(on); }},
        Dormancy{"DisabledComponent", [](SceneObject&, SceneObject&, Component& c, bool on) { c.SetEnabled(on); }},
        Dormancy{"MovedOffInactiveParent", [](SceneObject& p, SceneObject& o, Component&, bool on) {
                     // The parent stays inactive here. The object wakes because, as a root, it no
                     // longer has an inactive parent above it.
                     if (on) o.SetParent(nullptr);
                     else p.SetActive(false);
                 }}),
    [](const auto& test) { return std::string(test.param.name); });

// A component turned on by another one's call joins that same pass when it comes later in creation
// order, and the next frame's when it comes earlier, both for its first start and after it slept.
TEST_F(FrameOrder, ComponentsTurnedOnMidPassKeepCreationOrder) {
    SceneObject& hidden = world.CreateObject("hidden");
    SceneObject& shown = world.CreateObject("shown");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(log, "early");
    Recorder& toggler = shown.AddComponent<Recorder>(log, "toggler");
    hidden.AddComponent<Recorder>(log, "late");
    // Runs in the start pass at toggler's place. The pass has already gone by early and has yet to
    // reach late, so late can start in this frame and early cannot.
    toggler.onStart = [&](Recorder&) { hidden.SetActive(true); };
    Take();

    world.Step(0.1f);
    EXPECT_EQ(Take(), (Log{"toggler.start", "late.start", "toggler.update", "late.update", "toggler.gui", "late.gui"}))
        << "early was looked at before it was shown: it starts next frame, and only then updates and draws";
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Log{"early.start", "early.update", "toggler.update", "late.update", "early.gui", "toggler.gui",
                           "late.gui"}));

    // Everything on the hidden object has started by now, so what follows is about waking and not
    // about a first start.
    hidden.SetActive(false);
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Log{"toggler.update", "toggler.gui"}));
    // Now the change comes in the update pass. early has missed its update but is already started,
    // so the later interface pass does reach it: "early.gui" is logged without an "early.update".
    // In the first frame early had not started and so did not draw either.
    toggler.onUpdate = [&](Recorder&) { hidden.SetActive(true); };
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Log{"toggler.update", "late.update", "early.gui", "toggler.gui", "late.gui"}));
    // The hook is removed between steps, while it is not running. The hidden object stays active,
    // so the next frame has the full creation order.
    toggler.onUpdate = nullptr;
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Log{"early.update", "toggler.update", "late.update", "early.gui", "toggler.gui", "late.gui"}));
}

TEST_F(FrameOrder, ComponentAddedMidFrameIsCreatedAtOnceAndUpdatedNextFrame) {
    SceneObject& object = world.CreateObject("object");
    Recorder& a = object.AddComponent<Recorder>(log, "a");
    object.AddComponent<Recorder>(log, "b");
    bool added = false;
    a.onUpdate = [&](Recorder& self) {
        // The added flag keeps this to the first update; without it each frame would add one more
        // component.
        if (!added) self.Object().AddComponent<Recorder>(self.Shared(), "late");
        added = true;
    };
    Take();

    world.Step(0.1f);
    // "late.create" falls inside the update pass, between a and b. late has not started, so this
    // frame gives it neither an update nor an interface call, although the pass had not ended when
    // it was added.
    EXPECT_EQ(Take(), (Log{"a.start", "b.start", "a.update", "late.create", "b.update", "a.gui", "b.gui"}));
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Log{"late.start", "a.update", "b.update", "late.update", "a.gui", "b.gui", "late.gui"}));
}

}  // namespace
