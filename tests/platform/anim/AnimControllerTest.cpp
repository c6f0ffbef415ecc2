// AnimController at run time: triggers, resets, enabling, exit times, conditions, records and traces.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimController.h"
#include "platform/anim/AnimControllerParser.h"
#include "platform/core/World.h"
#include "support/CaseName.h"

using nlohmann::json;

namespace {

// A runner-like controller: "any" transitions on triggers, a bool to start running, an exit time back.
const char* kRunner = R"({
  "parameters": [ { "name": "running", "type": "bool" }, { "name": "jump", "type": "trigger" },
                  { "name": "fall", "type": "trigger" }, { "name": "emotion", "type": "int", "default": 0 } ],
  "states": [ { "name": "Idle", "pose": "idle", "duration": 1, "loop": true },
              { "name": "Run", "pose": "bob", "duration": 0.5, "loop": true },
              { "name": "Jump", "pose": "squash", "duration": 0.4 },
              { "name": "Fall", "pose": "fall", "duration": 1 } ],
  "defaultState": "Idle",
  "transitions": [
    { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "running", "kind": "equals", "value": true } ] },
    { "from": "any", "to": "Jump", "conditions": [ { "parameter": "jump", "kind": "set" } ] },
    { "from": "Jump", "to": "Run", "exitTime": 1 },
    { "from": "any", "to": "Fall", "conditions": [ { "parameter": "fall", "kind": "set" } ] } ]
})";

// Builds an asset straight from JSON text, with no file or loader. The path made from the name
// serves as a label for parse errors. The asset is const because controllers sharing it must not
// change it.
AssetRef<AnimControllerAsset> Asset(const std::string& text, const std::string& name = "runner") {
    auto a = std::make_shared<const AnimControllerAsset>(
        ParseAnimController(json::parse(text), name, "anims/" + name + ".json"));
    return AssetRef<AnimControllerAsset>(name, a);
}

// Ids are computed once from the names and match those of the parsed controller, since an id
// depends on nothing but the name.
const int kRunning = AnimController::StringToHash("running");
const int kJump = AnimController::StringToHash("jump");
const int kFall = AnimController::StringToHash("fall");
const int kEmotion = AnimController::StringToHash("emotion");

class AnimControllerTest : public testing::Test {
protected:
    // Runs after the members below are initialised, so anim already exists. Turning the echo off
    // does not stop the log from keeping its lines, which later tests read.
    AnimControllerTest() {
        world.Log().SetEcho(false);
        anim.SetController(Asset(kRunner));
    }
    // The default frame of 0.1 s makes state times easy to count: the 0.4 s Jump lasts four
    // frames.
    void Step(int frames = 1, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // An EnterState record carries the state's name in its parameter field, hence the comparison
    // there. Each match adds 1, as a bool converts to 0 or 1.
    int Entries(const std::string& state) const {
        int n = 0;
        for (const AnimCall& c : anim.Calls()) n += c.op == AnimOp::EnterState && c.parameter == state;
        return n;
    }

    // Must stay above anim, whose initialiser creates an object in it.
    World world;
    AnimController& anim = world.CreateObject("Runner").AddComponent<AnimController>();
};

// No frame is stepped: the default state and the parameter values are in place as soon as the
// controller is set. "running" declares no default and starts false.
TEST_F(AnimControllerTest, StartsInTheDefaultStateWithDeclaredDefaults) {
    EXPECT_EQ(anim.CurrentState(), "Idle");
    EXPECT_EQ(anim.Pose(), "idle");
    EXPECT_FALSE(anim.GetBool(kRunning));
    EXPECT_EQ(anim.GetInteger(kEmotion), 0);
}

TEST_F(AnimControllerTest, ATriggerFiresOneTransitionAndIsConsumed) {
    anim.SetBool(kRunning, true);
    Step();
    ASSERT_EQ(anim.CurrentState(), "Run");
    anim.SetTrigger(kJump);
    Step();
    EXPECT_EQ(anim.CurrentState(), "Jump");
    EXPECT_FALSE(anim.IsTriggerSet(kJump));
    // Back in Run after the jump's exit time, an unconsumed trigger would jump again at once.
    Step(10);
    EXPECT_EQ(anim.CurrentState(), "Run");
    // Ten frames are 1 s, long enough for the 0.4 s jump to end and a second one to begin, so a
    // trigger left set would make this count 2.
    EXPECT_EQ(Entries("Jump"), 1);
}

TEST_F(AnimControllerTest, AtMostOneTransitionFiresPerFrame) {
    anim.SetBool(kRunning, true);
    anim.SetTrigger(kJump);
    Step();
    // Both transitions hold in this frame. Idle to Run comes first in the file and wins, and the
    // jump trigger survives because the transition that fired did not use it.
    EXPECT_EQ(anim.CurrentState(), "Run");
    // The trigger still set from before now takes the "any" transition from Run.
    Step();
    EXPECT_EQ(anim.CurrentState(), "Jump");
}

TEST_F(AnimControllerTest, ResetTriggerClearsATriggerNotYetConsumed) {
    anim.SetTrigger(kJump);
    anim.ResetTrigger(kJump);
    Step(3);
    EXPECT_EQ(anim.CurrentState(), "Idle");
    EXPECT_EQ(Entries("Jump"), 0);
}

TEST_F(AnimControllerTest, ADisabledControllerNeitherTransitionsNorConsumes) {
    anim.SetEnabled(false);
    anim.SetTrigger(kFall);
    Step(3);
    EXPECT_EQ(anim.CurrentState(), "Idle");
    // State time stands still too, so an exit time cannot be reached while the controller is
    // disabled.
    EXPECT_EQ(anim.StateTime(), 0.0f);
    EXPECT_TRUE(anim.IsTriggerSet(kFall));

    // The trigger set while disabled was kept, so it fires in the first enabled frame.
    anim.SetEnabled(true);
    Step();
    EXPECT_EQ(anim.CurrentState(), "Fall");
}

TEST_F(AnimControllerTest, AnExitTimeTransitionWaitsForThatFractionOfTheState) {
    anim.SetTrigger(kJump);
    Step();
    ASSERT_EQ(anim.CurrentState(), "Jump");
    Step(3);  // 0.3 of 0.4 s
    EXPECT_EQ(anim.CurrentState(), "Jump");
    // Time in Jump counts from its entry, so three frames give 0.3 / 0.4 = 0.75. The fourth
    // reaches 1, the transition's exitTime.
    EXPECT_NEAR(anim.Progress(), 0.75f, 1e-5f);
    Step();
    EXPECT_EQ(anim.CurrentState(), "Run");
}

TEST_F(AnimControllerTest, ProgressWrapsInLoopingStatesAndHoldsAtTheEndOtherwise) {
    Step(15);  // Idle loops every second
    // 1.5 s in a looping state of 1 s leaves 0.5. The tolerance covers the rounding of fifteen
    // added float steps.
    EXPECT_NEAR(anim.Progress(), 0.5f, 1e-4f);
    anim.SetTrigger(kFall);
    // This frame enters Fall; the fifteen that follow run past its 1 s length.
    Step();
    Step(15);  // Fall does not loop
    EXPECT_EQ(anim.CurrentState(), "Fall");
    // Compared exactly, because progress is held at 1 rather than computed from the 1.5 s that
    // have passed.
    EXPECT_EQ(anim.Progress(), 1.0f);
}

TEST_F(AnimControllerTest, AnyTransitionDoesNotReenterTheCurrentState) {
    anim.SetTrigger(kFall);
    Step();
    // Fall is now both the current state and the target of the "any" transition, which must be
    // passed over; otherwise the state would restart.
    anim.SetTrigger(kFall);
    Step(2);
    EXPECT_EQ(Entries("Fall"), 1);
    EXPECT_TRUE(anim.IsTriggerSet(kFall)) << "no transition fired, so nothing consumed it";
}

TEST_F(AnimControllerTest, RecordsEveryCallAndStateChange) {
    // Moves the world to frame 1, the number the following calls are recorded under. The second
    // step is frame 2, where the trigger fires.
    Step();
    anim.SetInteger(kEmotion, 2);
    anim.SetTrigger(kJump);
    anim.SetEnabled(false);
    anim.SetEnabled(true);
    Step();
    // Each row is frame, operation, parameter id, name and value as text. A state entry has id 0,
    // with the state's name and its pose in the last two places. Entering the default state leaves
    // no record, so the list starts with SetInteger.
    const std::vector<AnimCall> expected = {
        {1, AnimOp::SetInteger, kEmotion, "emotion", "2"}, {1, AnimOp::SetTrigger, kJump, "jump", ""},
        {1, AnimOp::SetEnabled, 0, "", "false"},           {1, AnimOp::SetEnabled, 0, "", "true"},
        {2, AnimOp::EnterState, 0, "Jump", "squash"},
    };
    EXPECT_EQ(anim.Calls(), expected);
}

TEST_F(AnimControllerTest, TracesStateChangesOnlyWhenTracing) {
    anim.SetTrigger(kJump);
    Step();
    // Switched on after Jump was entered, so that change must be missing from the trace and the
    // one line expected is Jump to Fall.
    world.GetTrace().SetRecording(true);
    anim.SetTrigger(kFall);
    Step();
    // An assertion, not an expectation, because the next line indexes the first entry.
    ASSERT_EQ(world.GetTrace().Lines().size(), 1u);
    const json& line = world.GetTrace().Lines()[0];
    EXPECT_EQ(line["event"], "anim");
    EXPECT_EQ(line["object"], "Runner");
    EXPECT_EQ(line["from"], "Jump");
    EXPECT_EQ(line["to"], "Fall");
    EXPECT_EQ(line["pose"], "fall");
}

TEST_F(AnimControllerTest, UndeclaredOrMistypedParametersChangeNothingAndLogOnce) {
    anim.SetInteger(kRunning, 3);  // a bool
    anim.SetInteger(kRunning, 4);
    anim.SetBool(AnimController::StringToHash("flying"), true);
    EXPECT_FALSE(anim.GetBool(kRunning));
    // Reading a bool as an integer gives 0, neither the refused 3 or 4 nor an error.
    EXPECT_EQ(anim.GetInteger(kRunning), 0);
    EXPECT_FALSE(anim.GetBool(AnimController::StringToHash("flying")));
    // Three bad calls give two lines: the repeated SetInteger on the same parameter is logged
    // once, and the undeclared id has its own line.
    ASSERT_EQ(world.Log().Lines().size(), 2u);
    EXPECT_TRUE(world.Log().Contains("\"running\" is a bool; SetInteger does not apply"));
    // The message can show just "#" and the number, because a hash cannot be turned back into a
    // name.
    EXPECT_TRUE(world.Log().Contains("has no parameter \"#"));
    EXPECT_EQ(anim.Calls().size(), 3u) << "ignored calls are still recorded";
}

TEST(AnimControllerWithoutAsset, KeepsParametersTypedByTheirFirstSetter) {
    World world;
    world.Log().SetEcho(false);
    auto& anim = world.CreateObject("Npc").AddComponent<AnimController>();
    // With no controller to declare types, this first call makes the parameter an int, and later
    // setters are held to that.
    anim.SetInteger(kEmotion, 1);
    anim.SetInteger(kEmotion, 2);
    anim.SetBool(kEmotion, true);  // refused: emotion is an int now
    world.Step(0.1f);
    EXPECT_EQ(anim.GetInteger(kEmotion), 2);
    // Without an asset there are no states, so the name is empty even after a frame.
    EXPECT_EQ(anim.CurrentState(), "");
    // The last record is the refused SetBool, so refused calls are recorded here as well.
    EXPECT_EQ(anim.Calls().back().parameter, "#" + std::to_string(kEmotion)) << "no name is known for an id";
    EXPECT_EQ(world.Log().Lines().size(), 1u);
}

// One transition Idle -> Hit guarded by one condition on a parameter "p" of the given type.
struct ConditionCase {
    const char* type;
    const char* kind;
    // Pasted into the JSON without quotes, so "true" becomes a bool and "2" a number.
    const char* threshold;  // JSON
    // One float serves three types: non-zero means true for a bool, and an int takes the value by
    // a cast.
    float set;  // value given to "p" before the frame
    bool fires;
};

class AnimConditionTest : public testing::TestWithParam<ConditionCase> {};

TEST_P(AnimConditionTest, FiresExactlyWhenTheConditionHolds) {
    const ConditionCase& c = GetParam();
    // The transition has no exit time, so whether it fires rests on the condition alone.
    std::string text = std::string(R"({ "parameters": [ { "name": "p", "type": ")") + c.type + R"(" } ],
      "states": [ { "name": "Idle", "pose": "idle", "duration": 1 }, { "name": "Hit", "pose": "spin", "duration": 1 } ],
      "defaultState": "Idle",
      "transitions": [ { "from": "Idle", "to": "Hit",
                         "conditions": [ { "parameter": "p", "kind": ")" +
                       c.kind + R"(", "value": )" + c.threshold + R"( } ] } ] })";
    World world;
    auto& anim = world.CreateObject("o").AddComponent<AnimController>();
    anim.SetController(Asset(text, "case"));
    const std::string type = c.type;
    // The setter has to match the declared type; a mismatched one would be ignored and the
    // parameter would keep its default.
    if (type == "bool")
        anim.SetBool("p", c.set != 0);
    else if (type == "int")
        anim.SetInteger("p", static_cast<int>(c.set));
    else
        anim.SetFloat("p", c.set);
    world.Step(0.1f);
    EXPECT_EQ(anim.CurrentState(), c.fires ? "Hit" : "Idle");
}

// Greater and less are strict, so both are tried at the threshold itself, where they must not
// fire. 0.5 is exact in binary, so the float cases there compare truly equal values.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimConditionTest,
    testing::Values(ConditionCase{"bool", "equals", "true", 1, true}, ConditionCase{"bool", "equals", "true", 0, false},
                    ConditionCase{"bool", "equals", "false", 0, true}, ConditionCase{"int", "equals", "2", 2, true},
                    ConditionCase{"int", "equals", "2", 1, false}, ConditionCase{"int", "greater", "1", 2, true},
                    ConditionCase{"int", "greater", "1", 1, false}, ConditionCase{"int", "less", "1", 0, true},
                    ConditionCase{"int", "less", "1", 1, false}, ConditionCase{"float", "greater", "0.5", 0.75f, true},
                    ConditionCase{"float", "greater", "0.5", 0.5f, false},
                    ConditionCase{"float", "less", "0.5", 0.25f, true},
                    ConditionCase{"float", "less", "0.5", 0.5f, false}),
    // "IntGreater1At2": the parameter's type, the condition, and the value set.
    [](const testing::TestParamInfo<ConditionCase>& condition) {
        // GoogleTest allows letters, digits and underscores in these names, so 0.75 becomes 0_75.
        // Names must also be unique within the suite, which is why the value set is part of them.
        const auto number = [](std::string text) {
            std::replace(text.begin(), text.end(), '.', '_');
            return text;
        };
        // A stream prints 1 for 1.0f and 0.75 for 0.75f, where std::to_string would add trailing
        // zeros.
        std::ostringstream set;
        set << condition.param.set;
        return CaseName(condition.param.type) + CaseName(condition.param.kind) + number(condition.param.threshold) + "At" +
               number(set.str());
    });

// Both transitions hold, and the one to C matches more conditions, yet B wins because it is listed
// first.
TEST(AnimTransitionOrder, TheFirstHoldingTransitionInFileOrderWins) {
    const char* text =
        R"({ "parameters": [ { "name": "go", "type": "trigger" }, { "name": "other", "type": "trigger" } ],
      "states": [ { "name": "A", "pose": "idle", "duration": 1 }, { "name": "B", "pose": "bob", "duration": 1 },
                  { "name": "C", "pose": "spin", "duration": 1 } ],
      "defaultState": "A",
      "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "go", "kind": "set" } ] },
                       { "from": "A", "to": "C", "conditions": [ { "parameter": "go", "kind": "set" },
                                                                 { "parameter": "other", "kind": "set" } ] } ] })";
    World world;
    auto& anim = world.CreateObject("o").AddComponent<AnimController>();
    anim.SetController(Asset(text, "order"));
    anim.SetTrigger("go");
    anim.SetTrigger("other");
    world.Step(0.1f);
    EXPECT_EQ(anim.CurrentState(), "B");
    EXPECT_FALSE(anim.IsTriggerSet(AnimController::StringToHash("go")));
    EXPECT_TRUE(anim.IsTriggerSet(AnimController::StringToHash("other"))) << "only the fired transition's triggers go";
}

}  // namespace
