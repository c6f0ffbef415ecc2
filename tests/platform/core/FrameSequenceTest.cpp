// FrameSequenceTest - when frame sequences run, resume and stop.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

using Log = std::vector<std::string>;

class Host : public Component {};

// Tags an entry with the current frame: "s1" becomes "s1@0" before the first Step and "s1@1"
// during it.
std::string At(World& world, const std::string& what) {
    return what + "@" + std::to_string(world.GetTime().FrameCount());
}

// name is taken by value so that the sequence owns it across the wait; a reference to the caller's
// temporary would dangle by the second line. world and log are pointers and must outlive the
// sequence.
FrameSequence TwoSteps(World* world, Log* log, std::string name) {
    log->push_back(At(*world, name + "1"));
    co_await NextFrame{};
    log->push_back(At(*world, name + "2"));
}

// Never ends by itself, so it shows whether a sequence was stopped from outside. It counts once
// when started and once per resume: after n steps the count is n + 1.
FrameSequence CountFrames(int* count) {
    for (;;) {
        ++*count;
        co_await NextFrame{};
    }
}

// Writes to frame only once the wait is over, so the caller's starting value stays if that never
// happens.
FrameSequence NoteFrameAfter(float seconds, World* world, std::int64_t* frame) {
    co_await WaitSeconds{seconds};
    *frame = world->GetTime().FrameCount();
}

class Sequences : public ::testing::Test {
protected:
    // host is initialised from world, which works because world is declared before it.
    Sequences() : host(world.CreateObject("host").AddComponent<Host>()) { world.Log().SetEcho(false); }
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    Log log;  // before the world, which outlives every sequence that writes here
    World world;
    Host& host;
};

TEST_F(Sequences, FirstStepRunsInsideStartAndNextFrameResumesInTheFollowingFrame) {
    // The first part runs before StartSequence returns, so "s1@0" is logged ahead of "started".
    host.StartSequence(TwoSteps(&world, &log, "s"));
    log.push_back("started");
    EXPECT_EQ(log, (Log{"s1@0", "started"}));

    Steps(1);
    EXPECT_EQ(log, (Log{"s1@0", "started", "s2@1"}));
    // A sequence that has run to its end no longer counts as running.
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

// A sequence started during a frame's per-frame calls already had its first step; it is not due again
// before the next frame.
TEST_F(Sequences, StartedDuringAFrameResumesNoEarlierThanTheNextFrame) {
    class Starter : public Component {
    public:
        Log* log = nullptr;
        void OnUpdate() override {
            // The frame check starts a single sequence; without it each update would start
            // another.
            if (GetWorld().GetTime().FrameCount() == 1) StartSequence(TwoSteps(&GetWorld(), log, "u"));
        }
    };
    world.CreateObject("starter").AddComponent<Starter>().log = &log;

    Steps(1);
    EXPECT_EQ(log, (Log{"u1@1"}));
    Steps(1);
    EXPECT_EQ(log, (Log{"u1@1", "u2@2"}));
}

struct WaitCase {
    const char* name;
    float dt;
    float seconds;
    float timeScale;
    std::int64_t expectedFrame;  // -1: never within the test's frames
};

class SequenceWaits : public Sequences, public ::testing::WithParamInterface<WaitCase> {};

// Each step moves game time on by dt times the time scale, and the wait is measured in that time.
TEST_P(SequenceWaits, WaitSecondsResumesInTheFirstFrameAtOrPastTheWait) {
    const WaitCase& c = GetParam();
    world.GetTime().SetTimeScale(c.timeScale);
    std::int64_t frame = -1;
    host.StartSequence(NoteFrameAfter(c.seconds, &world, &frame));
    // 200 steps leave room for the longest wait, 60 frames, and are enough to show that the paused
    // one does not end.
    Steps(200, c.dt);
    EXPECT_EQ(frame, c.expectedFrame);
}

// Quarters reach 0.25, 0.5 and 0.75, so a wait of 0.6 ends in frame 3. At half scale a frame adds
// 0.05 and 0.3 takes 6 frames; at double scale the times are 0.2 and 0.4, so frame 2. In the first
// case rounding matters: summed as doubles, three steps of 0.1f stay just under 0.3f, yet the wait
// must end in frame 3 and not in frame 4.
INSTANTIATE_TEST_SUITE_P(Cases, SequenceWaits,
                         ::testing::Values(WaitCase{"TenthsToThreeTenths", 0.1f, 0.3f, 1, 3},
                                           WaitCase{"SixtiethsToOneSecond", 1.0f / 60, 1.0f, 1, 60},
                                           WaitCase{"QuartersPastZeroPointSix", 0.25f, 0.6f, 1, 3},
                                           WaitCase{"HalfTimeScale", 0.1f, 0.3f, 0.5f, 6},
                                           WaitCase{"DoubleTimeScale", 0.1f, 0.3f, 2, 2},
                                           WaitCase{"PausedTime", 0.1f, 0.3f, 0, -1}),
                         [](const auto& test) { return std::string(test.param.name); });

struct OwnerLoss {
    const char* name;
    // Destroys the owner (or what it sits on) of a sequence started on `host`.
    void (*destroy)(World& world, SceneObject& parent, Host& host);
};

class SequenceOwnerLoss : public Sequences, public ::testing::WithParamInterface<OwnerLoss> {};

TEST_P(SequenceOwnerLoss, StopsForGoodWhenTheOwnerGoes) {
    SceneObject& parent = world.CreateObject("parent");
    Host& owner = world.CreateObject("child", &parent).AddComponent<Host>();
    int count = 0;
    SequenceHandle h = owner.StartSequence(CountFrames(&count));
    Steps(2);
    // One count from the start and one from each of the two steps.
    EXPECT_EQ(count, 3);

    GetParam().destroy(world, parent, owner);
    // Checked before any further step: the sequence stops at the destroy call and not at the end
    // of the frame.
    EXPECT_FALSE(world.Sequences().IsRunning(h));
    Steps(5);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

// The sequence must stop whether its component, the object holding it or that object's parent is
// destroyed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceOwnerLoss,
    ::testing::Values(OwnerLoss{"Component", [](World& w, SceneObject&, Host& h) { w.Destroy(h); }},
                      OwnerLoss{"Object", [](World& w, SceneObject&, Host& h) { w.Destroy(h.Object()); }},
                      OwnerLoss{"ParentObject", [](World& w, SceneObject& p, Host&) { w.Destroy(p); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Sequences, StopSequenceStopsOnlyTheNamedOne) {
    int stopped = 0, kept = 0;
    SequenceHandle a = host.StartSequence(CountFrames(&stopped));
    SequenceHandle b = host.StartSequence(CountFrames(&kept));
    ASSERT_TRUE(a);
    // The same function on the same host still gives two different handles.
    ASSERT_NE(a, b);
    Steps(1);
    host.StopSequence(a);
    Steps(3);
    // Counted at the start and in one step, then stopped. The other one goes on through three more
    // steps: 1 + 1 + 3 = 5.
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(kept, 5);
    EXPECT_FALSE(world.Sequences().IsRunning(a));
    EXPECT_TRUE(world.Sequences().IsRunning(b));
    host.StopSequence(a);  // stopping it again does nothing
    EXPECT_TRUE(world.Sequences().IsRunning(b));
}

// The sequence is a member of its component and reads the component after destroying its object: the
// memory stays until the end of the frame, and the sequence is not resumed again.
class SelfDestroyer : public Component {
public:
    Log* log = nullptr;
    int framesBefore = 0;
    bool* destroyed = nullptr;  // outside the component: its memory goes at the end of the frame

    FrameSequence Run() {
        // With 0 the loop never waits, so the object is destroyed inside StartSequence; with 2 it
        // is destroyed when the sequence resumes in frame 2.
        for (int i = 0; i < framesBefore; ++i) co_await NextFrame{};
        GetWorld().Destroy(Object());
        log->push_back(At(GetWorld(), "after-destroy"));
        // Gives control back to the world. The line after it is there to be missed: if it ran, the
        // log would have a second entry.
        co_await NextFrame{};
        log->push_back("resumed-after-destroy");
    }
    void OnDestroy() override { *destroyed = true; }
};

class SequenceSelfDestroy : public Sequences, public ::testing::WithParamInterface<int> {};

TEST_P(SequenceSelfDestroy, DestroyingItsOwnObjectMidStepIsSafe) {
    SelfDestroyer& s = world.CreateObject("doomed").AddComponent<SelfDestroyer>();
    s.log = &log;
    s.framesBefore = GetParam();
    bool destroyed = false;
    s.destroyed = &destroyed;
    // Taken before the sequence starts, because with 0 frames the object is destroyed within the
    // next line. After the steps s is gone, so the checks use just the log, the flag and this
    // handle.
    ObjectRef doomed = s.Object().Handle();
    s.StartSequence(s.Run());
    Steps(4);
    // The destroy happens in the frame given by the parameter: "after-destroy@0" or
    // "after-destroy@2".
    EXPECT_EQ(log, Log{"after-destroy@" + std::to_string(GetParam())});
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(doomed.IsAlive());
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(InsideStartAndWhenResumed, SequenceSelfDestroy, ::testing::Values(0, 2),
                         [](const auto& test) { return "After" + std::to_string(test.param) + "Frames"; });

FrameSequence StartsInner(Component* owner, World* world, Log* log) {
    co_await NextFrame{};
    log->push_back(At(*world, "outer-before"));
    // The inner sequence runs to its first wait before this call returns, so "inner1" is logged
    // between the two outer entries.
    owner->StartSequence(TwoSteps(world, log, "inner"));
    log->push_back(At(*world, "outer-after"));
    co_await NextFrame{};
    log->push_back(At(*world, "outer-end"));
}

TEST_F(Sequences, StartedInsideAnotherRunsAtOnceAndWaitsForTheNextFrame) {
    host.StartSequence(StartsInner(&host, &world, &log));
    Steps(1);
    EXPECT_EQ(log, (Log{"outer-before@1", "inner1@1", "outer-after@1"}));
    Steps(1);
    // Both are due in frame 2, and the outer one, started first, resumes first.
    EXPECT_EQ(log, (Log{"outer-before@1", "inner1@1", "outer-after@1", "outer-end@2", "inner2@2"}));
}

}  // namespace
