// CharAnimTest - the runner's animation driver: the parameters it sets before its first frame and on each
// run event (read from the controller's record of calls), its slot, its subscriptions across scene
// loads, and the runner's controller file playing the matching states.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunnerWorld.h"
#include "platform/anim/AnimController.h"
#include "platform/content/ContentError.h"
#include "platform/core/SceneObject.h"
#include "run/CharAnim.h"
#include "run/FinishChecker.h"
#include "run/LevelManager.h"
#include "run/PlatformJump.h"
#include "run/StairClimb.h"
#include "run/TrapChecker.h"
#include "support/ExpectThrown.h"

namespace {

// The parameter name of an id, among the five the driver uses (a plain controller knows no names).
std::string NameOf(int id) {
    // A hash cannot be turned back into its name, so each known name is hashed and compared with
    // the id.
    for (const char* name : {"running", "jump", "win", "fall", "die"})
        if (AnimController::StringToHash(name) == id) return name;
    // An id outside the five is returned as "#" and its number, so an unexpected parameter shows
    // up in a failed comparison instead of vanishing.
    return "#" + std::to_string(id);
}

// A runner with an AnimController (plain, or playing `controller`) and the driver pointing at it.
struct Animated {
    // Owns the scene that `driver` and `anim` point into. A test that destroys one of those
    // components must stop using its pointer.
    RunnerWorld t;
    CharAnim* driver = nullptr;
    AnimController* anim = nullptr;

    explicit Animated(const std::string& controller = "") {
        // An empty name gives a controller without a file, which records parameter calls but has
        // no states to enter. The driver's "anim" names the runner itself, since both components
        // sit on the same object.
        const std::string a = controller.empty() ? R"({ "type": "AnimController" })"
                                                 : R"({ "type": "AnimController", "controller": ")" + controller + "\" }";
        SceneObject* runner =
            t.Load(R"([ { "name": "Runner", "components": [ )" + a + R"(, { "type": "CharAnim", "anim": "Runner" } ] } ])")
                .front();
        driver = runner->GetComponent<CharAnim>();
        anim = runner->GetComponent<AnimController>();
    }

    // The recorded parameter calls from `from` on, as "SetTrigger jump, ResetTrigger jump, SetBool running=true".
    std::string CallsSince(std::size_t from) const {
        // `from` is an index into a record that grows with each call. Passing the record's size
        // from just before an action leaves only the calls which that action caused.
        std::string out;
        const auto& calls = anim->Calls();
        for (std::size_t i = from; i < calls.size(); ++i) {
            // State entries share the record with the parameter calls. They are left out here and
            // read by `States()`.
            if (calls[i].op == AnimOp::EnterState) continue;
            // The operation's name is looked up by its enum value. A value is added only when
            // there is one, so a trigger reads "SetTrigger jump" and a bool "SetBool
            // running=true".
            out += (out.empty() ? "" : ", ") + std::string(EnumNames(calls[i].op)[static_cast<int>(calls[i].op)]) + " " +
                   NameOf(calls[i].parameterId) + (calls[i].value.empty() ? "" : "=" + calls[i].value);
        }
        return out;
    }
    // The states entered, with their poses: "Run/bob Jump/squash".
    std::string States() const {
        // For a state entry the record keeps the state's name in `parameter` and its pose in
        // `value`.
        std::string out;
        for (const AnimCall& c : anim->Calls())
            if (c.op == AnimOp::EnterState) out += (out.empty() ? "" : " ") + c.parameter + "/" + c.value;
        return out;
    }
};

TEST(CharAnim, PublishesItselfWhenMadeAndTakesTheIdsFromTheNames) {
    Animated a;
    // The slot is kept per world and is already filled after loading, with no frame run.
    EXPECT_EQ(CharAnim::Instance.In(a.t.world).Get(), a.driver);
    EXPECT_EQ(a.driver->running, AnimController::StringToHash("running"));
    EXPECT_EQ(a.driver->jump, AnimController::StringToHash("jump"));
    EXPECT_EQ(a.driver->win, AnimController::StringToHash("win"));
    EXPECT_EQ(a.driver->fall, AnimController::StringToHash("fall"));
    EXPECT_EQ(a.driver->die, AnimController::StringToHash("die"));
    EXPECT_EQ(a.CallsSince(0), "") << "nothing is set before the first frame";
    a.t.Frames(1);
    // The first frame puts the parameters in a known state: not running, with jump, fall and die
    // cleared. `win` is not among them; the finish event resets it just before setting it.
    EXPECT_EQ(a.CallsSince(0), "SetBool running=false, ResetTrigger jump, ResetTrigger fall, ResetTrigger die");
}

TEST(CharAnim, SetsTheParametersOfEachRunEvent) {
    struct Case {
        const char* what;
        std::function<void(CharAnim&)> act;
        const char* calls;
    };
    // The text must match exactly, order included: the finish clears `win` before setting it. The
    // last row expects silence, because a death reaches the driver through `Die()` and not through
    // the trap signal.
    const Case cases[] = {
        {"play starts", [](CharAnim& d) { LevelManager::OnStartedPlaying.Raise(d.GetWorld()); }, "SetBool running=true"},
        {"the finish", [](CharAnim& d) { FinishChecker::OnFinish.Raise(d.GetWorld()); }, "ResetTrigger win, SetTrigger win"},
        {"a climb starts", [](CharAnim& d) { StairClimb::OnClimbStart.Raise(d.GetWorld()); }, "SetTrigger jump"},
        {"a climb ends", [](CharAnim& d) { StairClimb::OnClimbEnd.Raise(d.GetWorld()); }, "ResetTrigger jump"},
        {"a jump starts", [](CharAnim& d) { PlatformJump::OnJumpStart.Raise(d.GetWorld()); }, "SetTrigger jump"},
        {"a jump ends", [](CharAnim& d) { PlatformJump::OnJumpEnd.Raise(d.GetWorld()); }, "ResetTrigger jump"},
        {"a fall", [](CharAnim& d) { d.Fall(); }, "SetTrigger fall"},
        {"a death", [](CharAnim& d) { d.Die(); }, "SetTrigger die"},
        {"nothing from the trap signal itself", [](CharAnim& d) { TrapChecker::OnTrapHit.Raise(d.GetWorld()); }, ""},
    };
    for (const Case& c : cases) {
        Animated a;
        // This frame gets the driver's initial calls out of the way, so the index taken next
        // separates them from the calls of the event.
        a.t.Frames(1);
        const std::size_t before = a.anim->Calls().size();
        c.act(*a.driver);
        // No frame runs between the event and this check, so the driver has to act while the event
        // is being raised.
        EXPECT_EQ(a.CallsSince(before), c.calls) << c.what;
    }
}

TEST(CharAnim, TriggersEndAsThePairsOfEventsLeaveThem) {
    Animated a;
    a.t.Frames(1);
    // Start and end follow each other without a frame, so no transition can consume the trigger
    // and only the end's reset can clear it.
    StairClimb::OnClimbStart.Raise(a.t.world);
    StairClimb::OnClimbEnd.Raise(a.t.world);
    EXPECT_FALSE(a.anim->IsTriggerSet(a.driver->jump)) << "a climb's end clears an unconsumed jump";
    FinishChecker::OnFinish.Raise(a.t.world);
    // The second finish also resets before it sets. In the opposite order the trigger would end up
    // cleared.
    FinishChecker::OnFinish.Raise(a.t.world);
    EXPECT_TRUE(a.anim->IsTriggerSet(a.driver->win)) << "a second finish sets win again";
}

TEST(CharAnim, FallAndDieWorkBeforeTheFirstFrameAndWithoutAController) {
    Animated a;
    // The parameter ids and the link to the controller must be ready once the scene is loaded,
    // because no frame has run yet.
    a.driver->Fall();
    a.driver->Die();
    EXPECT_TRUE(a.anim->IsTriggerSet(a.driver->fall));
    EXPECT_TRUE(a.anim->IsTriggerSet(a.driver->die));

    // Only the controller component goes, while the runner and its driver stay. From here on the
    // test works through `driver` alone, since `anim` no longer points to a live component.
    a.t.world.Destroy(*a.anim);
    a.driver->Fall();
    a.driver->Die();
    // This is also the driver's first frame, so its initial parameter calls have to cope with the
    // missing controller too.
    a.t.Frames(1);
    SUCCEED() << "a driver whose controller is gone does nothing";
}

TEST(CharAnim, ADriverMadeAgainHoldsOneSubscriptionOnEachEvent) {
    // A world that goes takes its subscriptions with it (see the platform's world event tests).
    auto counts = [](World& w) {
        return std::vector<std::size_t>{LevelManager::OnStartedPlaying.In(w).Count(), FinishChecker::OnFinish.In(w).Count(),
                                        PlatformJump::OnJumpStart.In(w).Count(),     PlatformJump::OnJumpEnd.In(w).Count(),
                                        StairClimb::OnClimbStart.In(w).Count(),      StairClimb::OnClimbEnd.In(w).Count()};
    };
    const std::vector<std::size_t> none(6, 0);
    {
        Animated first;
        first.t.Frames(1);
        // The world stays while the driver's object goes, so the subscriptions have to be removed
        // by the driver's own end. One left behind would make a count 2 after the second load.
        first.t.world.Destroy(first.driver->Object());
        first.t.Frames(1);
        EXPECT_EQ(counts(first.t.world), none);
        SceneObject* again = first.t.Load(R"([ { "name": "Again", "components": [ { "type": "AnimController" },
                                                { "type": "CharAnim", "anim": "Again" } ] } ])")
                                 .front();
        first.t.Frames(1);
        std::vector<std::size_t> one = none;
        for (std::size_t& n : one) ++n;
        EXPECT_EQ(counts(first.t.world), one);
        // The slot must have moved on to the new driver and not still refer to the destroyed one.
        EXPECT_EQ(CharAnim::Instance.In(first.t.world).Get(), again->GetComponent<CharAnim>());
    }
}

TEST(CharAnim, ASceneWithoutTheControllerIsRefused) {
    RunnerWorld t;
    // The scene has no AnimController and the driver does not name one, so loading fails with a
    // message about the `anim` field.
    ExpectContentError([&] { t.Load(R"([ { "name": "Runner", "components": [ { "type": "CharAnim" } ] } ])"); },
                       {.mentions = {"anim:"}});
}

TEST(CharAnim, TheRunnersControllerPlaysAStateForEveryEvent) {
    struct Case {
        const char* what;
        std::function<void(CharAnim&)> act;
        const char* states;  // entered after play started
    };
    // The rows show how the runner's controller treats the triggers. A climb returns to Run
    // without its end event. A jump whose end comes before the next frame is never entered. Once
    // falling, a jump start changes nothing. A trap passes through DieHit into Dead.
    const Case cases[] = {
        {"running", [](CharAnim&) {}, "Run/bob"},
        {"a climb, then running again", [](CharAnim& d) { StairClimb::OnClimbStart.Raise(d.GetWorld()); }, "Run/bob Jump/squash Run/bob"},
        {"a jump whose end comes first", [](CharAnim& d) { PlatformJump::OnJumpStart.Raise(d.GetWorld()); PlatformJump::OnJumpEnd.Raise(d.GetWorld()); },
         "Run/bob"},
        {"the finish", [](CharAnim& d) { FinishChecker::OnFinish.Raise(d.GetWorld()); }, "Run/bob Win/spin"},
        {"a fall", [](CharAnim& d) { d.Fall(); }, "Run/bob Fall/fall"},
        {"a fall, then the drop's jump start", [](CharAnim& d) { d.Fall(); PlatformJump::OnJumpStart.Raise(d.GetWorld()); },
         "Run/bob Fall/fall"},
        {"a trap", [](CharAnim& d) { d.Die(); }, "Run/bob DieHit/lean Dead/fall"},
    };
    for (const Case& c : cases) {
        Animated a("runner");
        a.t.Frames(2);
        EXPECT_EQ(a.States(), "") << c.what << ": idle until play starts";
        LevelManager::OnStartedPlaying.Raise(a.t.world);
        // One frame lets the controller enter Run, so every action starts from the same state.
        a.t.Frames(1);
        c.act(*a.driver);
        // 50 frames are one second, long enough for the timed follow-ups such as Jump back to Run
        // or DieHit to Dead. The exact comparison also catches any extra state entered in that
        // time.
        a.t.Frames(50);
        EXPECT_EQ(a.States(), c.states) << c.what;
    }
}

}  // namespace
