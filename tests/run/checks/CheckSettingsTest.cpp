// CheckSettingsTest - the checks' settings as content gives them: every setting read by its name,
// speeds, radii and fan sizes outside their range refused with a message naming the field, and a speed
// set to 0 at play time ending the move at once instead of never.
#include <string>

#include <gtest/gtest.h>

#include "CourseWorld.h"
#include "platform/content/ContentError.h"
#include "run/Rotator.h"
#include "support/ExpectThrown.h"

// Checks how settings of the climb, jump, trap, finish, rotator and confetti components get from
// scene JSON into their fields, and what happens to values that make no sense. The first two tests
// compare fields one by one, after a load and on components made without a world. The third loads
// broken scenes and examines the error, and the last changes a speed in the middle of a running
// move. Each case that needs a world builds its own CourseWorld, so no objects, log lines or run
// state pass from one case to the next.
TEST(CheckSettings, ReadsEverySettingByItsName) {
    CourseWorld w;
    std::vector<SceneObject*> roots = w.Load(R"([
        { "name": "Runner", "components": [
            { "type": "StairClimb", "climbSpeed": 3, "cp1_progress": 0.2, "cp1_offset": [0, 1, 0],
              "cp2_progress": 0.7, "cp2_offset": [0, 2, 0],
              "climbCheck": { "ray1data": { "length": 0.6, "layerMask": 256 }, "ray2data": { "offset": [0, 1.5, 0.8] } } },
            { "type": "PlatformJump", "jumpSpeed": 1.5, "cp1_progress": 0.3, "cp1_offset": [0, 3, 0],
              "cp2_progress": 0.6, "cp2_offset": [0, 4, 0],
              "jumpCheck": { "ray2data": { "length": 7, "layerMask": 768 } } },
            { "type": "TrapChecker", "trapTag": "Trap", "checkRadius": 0.4, "checkRange": 3, "originOffset": [0, 0.5, 0.2],
              "trapLayers": 512, "debugTrapCheck": true },
            { "type": "FinishChecker", "finishTag": "Finish", "rayDist": 1.5, "rayLayers": 256 } ] },
        { "name": "Hub", "components": [ { "type": "Rotator", "rotateSpeed": -45 } ] },
        { "name": "Line", "components": [ { "type": "WinConfetti", "winFx": "Line/Fx" } ], "children": [ { "name": "Fx" } ] }
    ])");
    // Load returns the roots in the order of the JSON array: 0 is Runner, 1 is Hub, 2 is Line. The
    // floats are compared exactly, so a setting must arrive as the same float the literal here
    // gives.
    const SceneObject& runner = *roots[0];
    const auto& climb = *runner.GetComponent<StairClimb>();
    EXPECT_EQ(climb.climbSpeed, 3);
    EXPECT_EQ(climb.cp1_progress, 0.2f);
    EXPECT_EQ(climb.cp1_offset, Vec3(0, 1, 0));
    EXPECT_EQ(climb.cp2_progress, 0.7f);
    EXPECT_EQ(climb.cp2_offset, Vec3(0, 2, 0));
    EXPECT_EQ(climb.climbCheck.ray1data.length, 0.6f);
    // A mask in content holds one bit per layer: 256 is 2^8, so layer 8 alone. Further down, 768 =
    // 256 + 512 gives layers 8 and 9, and 512 gives layer 9.
    EXPECT_EQ(climb.climbCheck.ray1data.layerMask, LayerSet::Of({8}));
    EXPECT_EQ(climb.climbCheck.ray2data.offset, Vec3(0, 1.5f, 0.8f));
    const auto& jump = *runner.GetComponent<PlatformJump>();
    EXPECT_EQ(jump.jumpSpeed, 1.5f);
    EXPECT_EQ(jump.cp1_progress, 0.3f);
    EXPECT_EQ(jump.cp1_offset, Vec3(0, 3, 0));
    EXPECT_EQ(jump.cp2_progress, 0.6f);
    EXPECT_EQ(jump.cp2_offset, Vec3(0, 4, 0));
    EXPECT_EQ(jump.jumpCheck.ray2data.length, 7);
    EXPECT_EQ(jump.jumpCheck.ray2data.layerMask, LayerSet::Of({8, 9}));
    const auto& trap = *runner.GetComponent<TrapChecker>();
    EXPECT_EQ(trap.trapTag, "Trap");
    EXPECT_EQ(trap.checkRadius, 0.4f);
    EXPECT_EQ(trap.checkRange, 3);
    EXPECT_EQ(trap.originOffset, Vec3(0, 0.5f, 0.2f));
    EXPECT_EQ(trap.trapLayers, LayerSet::Of({9}));
    EXPECT_TRUE(trap.debugTrapCheck);
    const auto& finish = *runner.GetComponent<FinishChecker>();
    EXPECT_EQ(finish.finishTag, "Finish");
    EXPECT_EQ(finish.rayDist, 1.5f);
    EXPECT_EQ(finish.rayLayers, LayerSet::Of({8}));
    EXPECT_EQ(roots[1]->GetComponent<Rotator>()->rotateSpeed, -45);
    EXPECT_EQ(roots[2]->GetComponent<WinConfetti>()->winFx.Get(), roots[2]->FindChild("Fx"));
    // The JSON does not switch Fx off, and no frame has been stepped yet, so the load itself must
    // have hidden it.
    EXPECT_FALSE(roots[2]->FindChild("Fx")->ActiveSelf()) << "hidden as the scene loads";
}

// CourseWorld::Runner leaves both speeds, checkRadius, checkRange and rayDist at these values, so
// changing a default can also shift the timing and reach that other checks count on.
TEST(CheckSettings, FreshComponentsHoldTheirDefaults) {
    const StairClimb climb;
    EXPECT_EQ(climb.climbSpeed, 2);
    EXPECT_EQ(climb.cp1_progress, 0.1f);
    EXPECT_EQ(climb.cp2_progress, 0.9f);
    EXPECT_EQ(climb.cp1_offset, Vec3{});
    EXPECT_EQ(climb.cp2_offset, Vec3{});
    EXPECT_FALSE(climb.climbing);
    const PlatformJump jump;
    EXPECT_EQ(jump.jumpSpeed, 2);
    EXPECT_EQ(jump.cp1_progress, 0.1f);
    EXPECT_EQ(jump.cp2_progress, 0.9f);
    EXPECT_FALSE(jump.jumping);
    const TrapChecker trap;
    EXPECT_EQ(trap.trapTag, "");
    EXPECT_EQ(trap.checkRadius, 0.25f);
    EXPECT_EQ(trap.checkRange, 2.5f);
    EXPECT_EQ(trap.originOffset, Vec3{});
    EXPECT_TRUE(trap.trapLayers.Empty());
    EXPECT_FALSE(trap.debugTrapCheck);
    const FinishChecker finish;
    EXPECT_EQ(finish.rayDist, 2);
    EXPECT_TRUE(finish.rayLayers.Empty());
    EXPECT_EQ(Rotator{}.rotateSpeed, 100);
}

TEST(CheckSettings, RefusesSettingsOutsideTheirRangeNamingTheField) {
    struct Case {
        const char* component;
        const char* settings;
        // The dotted path from the component down to the refused value, which tells a setting of
        // ray1data from the same one in ray2data.
        const char* field;
    };
    // Zero is refused along with negative values for the speeds and the radius, so their lower
    // bound is exclusive. multiRaySteps is limited at both ends, and the StairClimb cases show
    // that this holds even where the settings do not turn isMultiRay on.
    for (const Case& c : {Case{"StairClimb", R"("climbSpeed": 0)", "climbSpeed"},
                          Case{"StairClimb", R"("climbSpeed": -2)", "climbSpeed"},
                          Case{"StairClimb", R"("climbCheck": { "ray2data": { "multiRaySteps": -1 } })",
                               "climbCheck.ray2data.multiRaySteps"},
                          Case{"StairClimb", R"("climbCheck": { "ray1data": { "multiRaySteps": 100000000 } })",
                               "climbCheck.ray1data.multiRaySteps"},
                          Case{"PlatformJump", R"("jumpSpeed": 0)", "jumpSpeed"},
                          Case{"PlatformJump", R"("jumpSpeed": -0.5)", "jumpSpeed"},
                          Case{"PlatformJump", R"("jumpCheck": { "ray1data": { "isMultiRay": true, "multiRaySteps": -3 } })",
                               "jumpCheck.ray1data.multiRaySteps"},
                          Case{"TrapChecker", R"("checkRadius": 0)", "checkRadius"},
                          Case{"TrapChecker", R"("checkRadius": -0.25)", "checkRadius"}}) {
        SCOPED_TRACE(std::string(c.component) + " " + c.settings);
        CourseWorld w;
        // The settings fragment is pasted in after the type, so it must be JSON members without a
        // trailing comma, as in { "type": "StairClimb", "climbSpeed": 0 }.
        const std::string scene = std::string(R"([ { "name": "Runner", "components": [ { "type": ")") + c.component +
                                  "\", " + c.settings + " } ] } ]";
        // The colon after the field makes the message name the full path right before its
        // explanation; the file and the object must appear too.
        ExpectContentError([&] { w.Load(scene); },
                           {.mentions = {CourseWorld::kFile, "Runner", std::string(c.field) + ":"}});
        EXPECT_EQ(w.world.Find("Runner"), nullptr) << "nothing of a refused scene is made";
    }
}

// Content cannot carry such a speed, but code can set one during play: the climb or jump then ends at
// its next step with one log line, instead of holding the runner in the air for ever.
TEST(CheckSettings, ASpeedOfZeroSetAtPlayTimeEndsTheMoveAtOnce) {
    struct Case {
        const char* name;
        bool climb;
    };
    for (const Case& c : {Case{"climb", true}, Case{"jump", false}}) {
        SCOPED_TRACE(c.name);
        CourseWorld w;
        // The step's face stands at z = 10 with its top at y = 1, and the gap runs from z = 20 to
        // 23 at that same height, so both moves land at y = 1.
        w.Platform("Ground", -1, 10);
        w.Platform("Step", 10, 20, 1);
        w.Platform("Landing", 23, 40, 1);
        // Both starts trigger the move straight away. The climb's first probe reaches from z 9.5
        // to 10.1, past the face at 10; the jump's looks down at 19.8 + 0.3 = 20.1, beyond the
        // edge at 20.
        SceneObject& runner = w.Runner(c.climb ? Vec3{0, 0.5f, 9.5f} : Vec3{0, 1.5f, 19.8f});
        auto& climb = *runner.GetComponent<StairClimb>();
        auto& jump = *runner.GetComponent<PlatformJump>();
        w.Play();
        w.Frames(2);
        // At the default speed of 2 a frame of 0.02 s adds 0.04 of progress, so after two frames
        // the move is far from its natural end and only the zero speed can explain the stop.
        ASSERT_TRUE(c.climb ? climb.climbing : jump.jumping);
        (c.climb ? climb.climbSpeed : jump.jumpSpeed) = 0;
        w.Frames(1);
        EXPECT_FALSE(c.climb ? climb.climbing : jump.jumping);
        EXPECT_EQ(Movement::CurrentState(w.world), Movement::MoveState::Walking);
        EXPECT_TRUE(w.world.Log().Contains(c.climb ? "climbSpeed 0" : "jumpSpeed 0")) << "one log line";
        // The end puts the runner on the surface itself. Planting would hold it 0.5 higher, at
        // 1.5, so this has to be read before further frames run.
        EXPECT_EQ(runner.Position().y, 1) << "set on the landing point";
    }
}
