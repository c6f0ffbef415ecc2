// Options - the command line of wordrun: a command and its flags.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    std::string command;          // run, play, bot, validate, monkey, help
    std::string build = "demo";   // --build NAME
    std::int64_t frames = 600;    // --frames N: frames of a run; for play, quit after N frames when given
    bool framesGiven = false;     //   whether --frames was on the command line
    double fps = 60;              // --fps F: the fixed frame rate of a run; for play, when given, a fixed
    bool fpsGiven = false;        //   frame time instead of the real one (reproducible screenshots)
    std::uint64_t seed = 1;       // --seed S
    std::optional<std::string> trace;    // --trace FILE
    std::optional<std::string> save;     // --save FILE
    std::optional<std::string> content;  // --content DIR
    bool quiet = false;                  // --quiet: no log echo
    // play only
    std::optional<std::string> screenshot;  // --screenshot FILE: a PNG of the window, then exit
    double screenshotAfter = 0;             // --after SECONDS of game time before the screenshot
    int windowWidth = 540;                  // --size WxH: the window's size in screen coordinates
    int windowHeight = 960;
    // bot only
    bool botAllLevels = true;  // --levels all (the default): every level of the catalogue once
    int botLevels = 0;         // --levels N: this many levels
    bool lose = false;         // --lose: first make each level's listed wrong word, then win it
    bool hurry = false;        // --hurry: tap once while each word is resolved, to hurry it
    bool noSteer = false;      // --no-steer: the run bot only touches to start, never steers
    bool fromHome = false;     // --from-home: start at the home screen and tap the mode's button
    // monkey only
    double monkeySeconds = 30;  // --seconds N: seconds of random play
    // validate only
    std::optional<std::string> validateDir;  // DIR: the content folder to check (default: as --content)
    int validateJobs = 0;                    // --jobs N: threads that play the levels (0: one per core)
};

// Parses argv; on a problem returns nullopt and sets `error` to a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The text of --help.
std::string HelpText();
