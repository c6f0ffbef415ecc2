// The wordrun command line: option checking, and a headless run of the demo build end to end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramTest.h"
#include "support/ScratchFolder.h"
#include "app/Options.h"

namespace {

// Checks the command line at two levels. The Options tests hand word lists straight to
// ParseOptions, which gives back either a filled options object or nothing plus a message in the
// caller's string. The HeadlessRun tests go through ProgramTest instead: Run takes a command line
// and returns its exit status, and Read fetches what was left in out.txt or err.txt. Their trace,
// save and content files live under dir_, and one test runs the program twice on the same save to
// prove that state carries over.
struct BadArgs {
    std::vector<std::string> args;
    std::string fragment;  // what the one-line message must mention
};

TEST(Options, RefusesBadArgumentsWithAMessageThatNamesTheProblem) {
    // The --fps rows surround the range from each side: 0, 0.5 and 1e-300 fall below 1, while
    // 10001 and inf lie above 10000. The nan row is a separate trap, because nan compares false
    // with everything, so a check written as "below 1 or above 10000" would let it through.
    const std::vector<BadArgs> cases = {
        {{"fly"}, "unknown command \"fly\""},
        {{"--frames", "3"}, "first word must be a command"},
        {{"run", "--frames"}, "--frames needs a value"},
        {{"run", "--frames", "-1"}, "--frames needs a whole number"},
        {{"run", "--frames", "12x"}, "--frames needs a whole number"},
        {{"run", "--fps", "0"}, "--fps needs a number from 1 to 10000"},
        {{"run", "--fps", "nan"}, "--fps needs a number from 1 to 10000"},
        {{"run", "--fps", "1e-300"}, "--fps needs a number from 1 to 10000"},
        {{"run", "--fps", "0.5"}, "--fps needs a number from 1 to 10000"},
        {{"run", "--fps", "inf"}, "--fps needs a number from 1 to 10000"},
        {{"run", "--fps", "10001"}, "--fps needs a number from 1 to 10000"},
        {{"run", "--seed", "abc"}, "--seed needs a whole number"},
        {{"run", "--build", ""}, "--build needs a non-empty value"},
        {{"run", "--colour", "red"}, "unknown option \"--colour\""},
        {{"run", "--screenshot", "a.png"}, "--screenshot is an option of play, not of run"},
        {{"run", "--size", "540x960"}, "--size is an option of play"},
        {{"play", "--size", "540"}, "--size needs WIDTHxHEIGHT"},
        {{"play", "--size", "0x960"}, "--size needs WIDTHxHEIGHT"},
        {{"play", "--size", "540x960x2"}, "--size needs WIDTHxHEIGHT"},
        {{"play", "--after", "2"}, "--after needs --screenshot"},
        {{"play", "--screenshot", "a.png", "--after", "-1"}, "--after needs a number of seconds"},
        {{"bot", "--jobs", "2"}, "--jobs is an option of validate, not of bot"},
        {{"validate", "--jobs", "0"}, "--jobs needs a whole number from 1 to 256"},
        {{"validate", "--jobs", "257"}, "--jobs needs a whole number from 1 to 256"},
        {{"validate", "--jobs", "2x"}, "--jobs needs a whole number from 1 to 256"},
        {{"validate", "--jobs"}, "--jobs needs a value"},
    };
    // The error string is created afresh for each case, so a message left by an earlier case
    // cannot satisfy a later one. Each case needs at least one word, since args[0] labels the
    // failure.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error).has_value()) << c.args[0];
        // The fragment is searched for inside the message, so the wording around it may change
        // without breaking the case.
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
    }
}

TEST(Options, ReadsEveryFlagOfARun) {
    std::string error;
    auto o = ParseOptions({"run", "--build", "puzzle", "--frames", "10", "--fps", "30", "--seed", "7", "--trace",
                           "t.jsonl", "--save", "s.db", "--quiet"},
                          error);
    // Stops the test when parsing failed, since the lines below dereference the optional.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, "run");
    EXPECT_EQ(o->build, "puzzle");
    EXPECT_EQ(o->frames, 10);
    EXPECT_DOUBLE_EQ(o->fps, 30);
    EXPECT_EQ(o->seed, 7u);
    // An absent path turns into an empty string here, which fails the comparison instead of
    // reading an optional that holds nothing.
    EXPECT_EQ(o->trace.value_or(""), "t.jsonl");
    EXPECT_EQ(o->save.value_or(""), "s.db");
    EXPECT_TRUE(o->quiet);
    // An empty command line is no error: it is parsed as the help command, just like --help.
    EXPECT_EQ(ParseOptions({}, error)->command, "help");
    EXPECT_EQ(ParseOptions({"--help"}, error)->command, "help");
}

TEST(Options, ReadsEveryFlagOfPlay) {
    std::string error;
    auto o = ParseOptions({"play", "--size", "1080x1920", "--screenshot", "s.png", "--after", "2.5", "--fps", "30"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, "play");
    EXPECT_EQ(o->windowWidth, 1080);
    EXPECT_EQ(o->windowHeight, 1920);
    EXPECT_EQ(o->screenshot.value_or(""), "s.png");
    EXPECT_DOUBLE_EQ(o->screenshotAfter, 2.5);
    // The given-flags tell a typed value from a default one, which the number alone cannot do:
    // --fps 30 would look the same as a default of 30.
    EXPECT_TRUE(o->fpsGiven);
    EXPECT_FALSE(o->framesGiven) << "play runs until the window closes unless --frames is given";
    auto plain = ParseOptions({"play"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->windowWidth, 540);
    EXPECT_EQ(plain->windowHeight, 960);
    EXPECT_FALSE(plain->fpsGiven) << "play steps the real frame time by default";
    EXPECT_EQ(plain->build, "home") << "play opens the home screen unless --build names a mode";
}

TEST(Options, ReadsTheFolderAndThreadsOfValidate) {
    std::string error;
    auto o = ParseOptions({"validate", "some/content", "--jobs", "3", "--quiet"}, error);
    ASSERT_TRUE(o) << error;
    // The folder is a bare word after the command, not the value of a flag.
    EXPECT_EQ(o->validateDir.value_or(""), "some/content");
    EXPECT_EQ(o->validateJobs, 3);
    auto plain = ParseOptions({"validate"}, error);
    ASSERT_TRUE(plain) << error;
    // Zero is free to mean "not given" because --jobs 0 is refused, as the bad-argument cases
    // check, so a user cannot type it.
    EXPECT_EQ(plain->validateJobs, 0) << "without --jobs validate takes one thread per core";
}

class HeadlessRun : public ProgramTest {
protected:
    HeadlessRun() : ProgramTest("cli") {}
};

TEST_F(HeadlessRun, DemoBuildLoadsItsScenesTicksAndTracesThem) {
    std::string trace = (dir_ / "trace.jsonl").string();
    std::string save = (dir_ / "save.db").string();
    // 240 frames at 60 per second make 4 s, so the handover at 3 s leaves 60 frames in scene 1. A
    // shorter run could end before the second scene is loaded.
    ASSERT_EQ(Run("run --build demo --frames 240 --fps 60 --seed 3 --quiet --trace " + trace + " --save " + save), 0)
        << Read("err.txt");
    EXPECT_NE(Read("out.txt").find("ran 240 frames of build \"demo\": scene 1 active"), std::string::npos)
        << Read("out.txt");

    std::vector<int> scenes;
    std::vector<int> tickNumbers;
    int destroyed = 0;
    // Refills all three results from the trace file. They are cleared first because the lambda is
    // called again after the second run, and leftovers would mix the ticks of both runs.
    auto readTrace = [&] {
        scenes.clear();
        tickNumbers.clear();
        destroyed = 0;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            // Each line must be a complete JSON value of its own. A cut-off or blank line makes
            // parse throw, which fails the test.
            auto j = nlohmann::json::parse(line);
            // On a non-const object, looking up a missing key yields null, which equals none of
            // these names, so lines without an event are passed over.
            if (j["event"] == "scene_load") scenes.push_back(j["index"].get<int>());
            if (j["event"] == "destroyed") ++destroyed;
            if (j["event"] == "log") {
                std::string text = j["line"].get<std::string>();
                // " tick " is six characters long, so p + 6 is where the number starts. stoi stops
                // at the first character that is not a digit, so text after the number does no
                // harm.
                if (auto p = text.find(" tick "); p != std::string::npos) tickNumbers.push_back(std::stoi(text.substr(p + 6)));
            }
        }
    };
    readTrace();
    const int ticks = static_cast<int>(tickNumbers.size());
    // Scene 0 (the intro) at start; its ticker hands over to scene 1 (the showcase) after 3 s (frame 180),
    // destroying the intro's objects.
    EXPECT_EQ(scenes, (std::vector<int>{0, 1}));
    EXPECT_GE(ticks, 3);
    EXPECT_GE(destroyed, 2);

    // The ticks were counted in the save file, and a second run goes on from there.
    const int last = tickNumbers.back();
    ASSERT_EQ(Run("run --build demo --frames 70 --quiet --trace " + trace + " --save " + save), 0) << Read("err.txt");
    // The second run writes to the same trace path. Had it appended, the first tick read here
    // would be the first run's first one and not last + 1, so this also checks that a run starts
    // its trace anew.
    readTrace();
    ASSERT_FALSE(tickNumbers.empty());
    EXPECT_EQ(tickNumbers.front(), last + 1);
}

TEST_F(HeadlessRun, UnknownBuildFailsWithOneClearLine) {
    // The save goes into the test's own folder even though the run is expected to fail.
    EXPECT_NE(Run("run --build nosuch --frames 1 --save " + (dir_ / "s.db").string()), 0);
    EXPECT_NE(Read("err.txt").find("builds/nosuch.json: no build named \"nosuch\""), std::string::npos) << Read("err.txt");
}

// A run that did not do what it was asked must not end as a success.
TEST_F(HeadlessRun, AFailureDuringTheRunGivesANonZeroExit) {
    // The demo's intro hands over to scene 1 after 3 s; here scene 1 is broken.
    const std::filesystem::path content = dir_ / "content";
    // copy_file does not create parent folders, so both have to exist before the files are put in
    // place.
    std::filesystem::create_directories(content / "builds");
    std::filesystem::create_directories(content / "scenes/demo");
    std::filesystem::copy_file(std::filesystem::path(WORDRUN_CONTENT_DIR) / "scenes/demo/intro.json",
                               content / "scenes/demo/intro.json");
    // This is well-formed JSON whose object name is a number, so the scene fails as content and
    // not as a missing or unparsable file.
    WriteFileBytes(content / "scenes/demo/showcase.json", R"({"objects": [{"name": 3}]})");
    std::filesystem::copy_file(std::filesystem::path(WORDRUN_CONTENT_DIR) / "builds/demo.json",
                               content / "builds/demo.json");
    // Starts with a space because it is glued directly to the path that ends each command below.
    const std::string save = " --quiet --save " + (dir_ / "s.db").string();

    // The frame count has to carry the default rate past the intro's 3 s, or the broken scene
    // would not be asked for and the run would succeed.
    EXPECT_EQ(Run("run --build demo --frames 240 --content " + content.string() + save), 1);
    EXPECT_NE(Read("err.txt").find("wordrun: 1 scene did not load"), std::string::npos) << Read("err.txt");

    // On Linux /dev/full can be opened, but writes to it fail for lack of space, so this exercises
    // a failed write and not a failed open. There is no --content here, so the broken scene plays
    // no part.
    EXPECT_EQ(Run("run --build demo --frames 30 --trace /dev/full" + save), 1);
    EXPECT_NE(Read("err.txt").find("the trace file /dev/full could not be written"), std::string::npos)
        << Read("err.txt");

    EXPECT_EQ(Run("run --build demo --frames 1 --content " + (dir_ / "no-such-folder").string() + save), 1);
    EXPECT_NE(Read("err.txt").find("the content folder " + (dir_ / "no-such-folder").string() + " does not exist"),
              std::string::npos)
        << Read("err.txt");
    // Unlike the checks above, this wants the text to be absent: a missing folder must be reported
    // as itself, not as a build that could not be found in it.
    EXPECT_EQ(Read("err.txt").find("no build named"), std::string::npos) << Read("err.txt");
}

TEST_F(HeadlessRun, HelpListsTheCommands) {
    ASSERT_EQ(Run("--help"), 0);
    EXPECT_NE(Read("out.txt").find("run "), std::string::npos);
}

}  // namespace
