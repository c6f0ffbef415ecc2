// `wordrun validate --build run` as a level author meets it: the shipped run passes, and each fault of a
// broken copy is named as file: object: field: problem with exit status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgramTest.h"

namespace {

using nlohmann::json;

// Runs the validator as a program, over the shipped run build and over copies of the content that
// each carry one edit, and checks its exit status and printed report. For a broken case the
// fixture copies the content, applies the edit to one JSON file and returns the folder, which the
// test passes on with --content. The helpers after the fixture find the object and component that
// an edit changes.
class RunValidate : public ProgramTest {
protected:
    RunValidate() : ProgramTest("runvalidate") {}
    // A fresh copy of the shipped content with `file` (content-relative) changed by `edit`.
    std::filesystem::path BrokenCopy(const std::string& file, const std::function<void(json&)>& edit) {
        const std::filesystem::path copy = CopyShippedContent();
        EditJsonFile(copy / file, edit);
        return copy;
    }
};

// Searches the scene's top-level objects, not their children, and returns the first match by
// reference, so that an assignment through it changes the scene itself.
json& Named(json& scene, const std::string& name) {
    for (json& o : scene["objects"])
        if (o["name"] == name) return o;
    // An edit that finds no target must fail the test here; otherwise the copy would stay unbroken
    // and the missing report would look like the validator's doing.
    throw std::runtime_error("no object " + name);
}
// Looks only in the list written in the object itself; nothing is drawn in from the object's
// template.
json& ComponentOf(json& object, const std::string& type) {
    for (json& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

// The shipped run build's levels: every scene after its start scene.
TEST_F(RunValidate, TheShippedRunPasses) {
    EXPECT_EQ(Run("validate --build run"), 0) << Read("out.txt") << Read("err.txt");
    // The count is taken from the shipped build, so adding or removing levels needs no change
    // here.
    EXPECT_NE(Read("out.txt").find(std::to_string(ShippedRunLevels()) + " level scenes load"), std::string::npos)
        << Read("out.txt");
}

TEST_F(RunValidate, EachFaultIsNamedByFileObjectAndField) {
    struct Case {
        const char* what;
        std::string file;
        std::function<void(json&)> edit;
        // A part of the output, not a whole line: some cases leave out the file or the value
        // found.
        std::string expected;
    };
    // The first case sets lastLevel one below this: with 30 levels it writes 29 and expects "is
    // 29" and "has 30 level scenes" in the report.
    const int levels = ShippedRunLevels();
    const Case cases[] = {
        {"lastLevel off by one", "scenes/run/start.json",
         [&](json& s) { ComponentOf(Named(s, "LevelManager"), "LevelManager")["lastLevel"] = levels - 1; },
         "scenes/run/start.json: LevelManager: lastLevel: is " + std::to_string(levels - 1) + ", but build \"run\" has " +
             std::to_string(levels) + " level scenes after its start scene; the scenes past lastLevel are never played"},
        {"finish at the origin", "scenes/run/level02.json",
         [](json& s) { Named(s, "FinishLine")["position"] = json::array({0, 0, 0}); },
         "scenes/run/level02.json: FinishLine: position: the WinConfetti is at the world origin"},
        {"no runner", "scenes/run/level03.json",
         [](json& s) {
             // The template goes along with the components, so that neither can give the object a
             // Movement.
             json& r = Named(s, "Runner");
             r.erase("template");
             r["components"] = json::array();
         },
         "scenes/run/level03.json: (scene): runner: no object with Movement"},
        {"a second finish", "scenes/run/level04.json",
         [](json& s) {
             // Copied by value, so that the new name below leaves the first finish as it was and
             // the scene holds two.
             json copy = Named(s, "FinishLine");
             copy["name"] = "FinishLine2";
             s["objects"].push_back(copy);
         },
         "scenes/run/level04.json: (scene): WinConfetti: one is needed, found 2"},
        {"runner that does not run", "scenes/run/level01.json",
         [](json& s) { ComponentOf(Named(s, "Runner"), "Movement")["runSpeed"] = 0; },
         "scenes/run/level01.json: Runner: runSpeed: must be above 0 and at most 100 units a second, found 0"},
        {"trap sphere of no size", "scenes/run/level01.json",
         [](json& s) { ComponentOf(Named(s, "Runner"), "TrapChecker")["checkRadius"] = 0; },
         "scenes/run/level01.json: Runner: TrapChecker.checkRadius: must be above 0"},
        {"climb that never ends", "scenes/run/level05.json",
         [](json& s) { ComponentOf(Named(s, "Runner"), "StairClimb")["climbSpeed"] = 0; }, "Runner: StairClimb.climbSpeed: must be above 0"},
        {"fan of fewer than no rays", "scenes/run/level30.json",
         [](json& s) { ComponentOf(Named(s, "Runner"), "PlatformJump")["jumpCheck"]["ray1data"]["multiRaySteps"] = -1; },
         "Runner: PlatformJump.jumpCheck.ray1data.multiRaySteps: must be from 0 to 64"},
        {"runner faster than the probes can follow", "scenes/run/level06.json",
         [](json& s) { ComponentOf(Named(s, "Runner"), "Movement")["runSpeed"] = 1e30; },
         "scenes/run/level06.json: Runner: runSpeed: must be above 0 and at most 100 units a second"},
        {"two runners", "scenes/run/level07.json",
         [](json& s) {
             json copy = Named(s, "Runner");
             copy["name"] = "Runner2";
             s["objects"].push_back(copy);
         },
         "scenes/run/level07.json: (scene): runner: one object with Movement is needed, found 2"},
        {"a place past the largest float", "scenes/run/level08.json",
         [](json& s) {
             // Each position alone fits a float, whose largest value is about 3.4e38, but the
             // child's place adds its parent's: 3e38 + 3e38 = 6e38 overflows to infinity. The
             // report therefore names Farther, not Far. The extra braces around the child and its
             // component make one-element arrays of objects.
             s["objects"].push_back({{"name", "Far"}, {"position", {3e38, 0, 0}},
                                     {"children", {{{"name", "Farther"}, {"position", {3e38, 0, 0}},
                                                    {"components", {{{"type", "BoxCollider"}}}}}}}});
         },
         "scenes/run/level08.json: Farther: position: its place in the world is not a finite number"},
        {"fan of more rays than a frame can cast", "scenes/run/level02.json",
         [](json& s) { ComponentOf(Named(s, "Runner"), "StairClimb")["climbCheck"]["ray2data"]["multiRaySteps"] = 2147483647; },
         "Runner: StairClimb.climbCheck.ray2data.multiRaySteps: must be from 0 to 64"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path copy = BrokenCopy(c.file, c.edit);
        // These checks do not stop the loop, so one run shows every case that fails, told apart by
        // its label.
        EXPECT_EQ(Run("validate --build run --content " + copy.string()), 1) << c.what << "\n" << Read("out.txt");
        EXPECT_NE(Read("out.txt").find(c.expected), std::string::npos) << c.what << "\n" << Read("out.txt");
    }
}

}  // namespace
