// Options - the command line of wordrun: a command and its flags.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    std::string command;          // run, help (more commands come with the game modes)
    std::string build = "demo";   // --build NAME
    std::int64_t frames = 600;    // --frames N
    double fps = 60;              // --fps F: the fixed frame rate of a headless run
    std::uint64_t seed = 1;       // --seed S
    std::optional<std::string> trace;    // --trace FILE
    std::optional<std::string> save;     // --save FILE
    std::optional<std::string> content;  // --content DIR
    bool quiet = false;                  // --quiet: no log echo
};

// Parses argv; on a problem returns nullopt and sets `error` to a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The text of --help.
std::string HelpText();
