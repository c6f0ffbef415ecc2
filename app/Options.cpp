// Options - parsing and checking the command line.
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace {
// Window sizes beyond this are surely a typing error (and more than any GL driver offers).
constexpr int kMaxWindowSide = 16384;
// Both ends are allowed. The --fps error message and the help text spell these numbers out by
// hand, so a change here must be made there too.
constexpr double kMinFps = 1, kMaxFps = 10000;
// More validate threads than this is surely a typing error: each one is a whole game session.
constexpr int kMaxJobs = 256;

// True only when the whole text is one number that fits T; empty text is refused. `out` may
// already be overwritten when this returns false, which does no harm here because ParseOptions
// then drops the options it was filling.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            // stod stops at the first character it cannot use: "60fps" gives 60 with `used` at 2
            // of 5, so the length test refuses it. It also reads "inf" and "nan", which isfinite
            // turns away, and it throws when there is no number at all.
            return used == text.size() && std::isfinite(static_cast<double>(out));
        } catch (...) {
            return false;
        }
    } else {
        // from_chars skips no spaces and takes no plus sign. It reads a minus only for signed
        // types, so "-1" fails here for --seed but parses for --frames and is left to the range
        // test there. Overflow comes back in `ec`.
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    }
}

// "WxH" with both sides whole numbers from 1 to kMaxWindowSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
    // height, which ParseNumber refuses. A missing side is empty text and fails the same way.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 1 &&
           height >= 1 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}
}  // namespace

// One raw string, printed exactly as it stands. The defaults and ranges in it are typed by hand,
// so they must be kept in step with the initial values in Options and the checks in ParseOptions.
std::string HelpText() {
    return R"(wordrun - a one-finger word puzzle and character run

usage: wordrun COMMAND [OPTIONS]

commands:
  play        play a build in a window (the mouse is the finger; Escape quits, D shows the debug view)
  run         run a build headless for a number of frames at a fixed frame time, then exit
  bot         play puzzle levels headless with a scripted finger: one line per level, then a total
  validate    check the puzzle content in DIR (default: the content folder) and prove every level winnable
  monkey      play a build headless with random touches, frame times and hitches (a crash hunt)
  help        show this text (also --help, -h)

options:
  --build NAME      the build to load from content/builds/NAME.json (default: demo; with play, home:
                    the home screen, which opens either mode)
  --frames N        frames to run (default: 600); with play, quit after N frames
  --fps F           frames per second of the fixed frame time, 1 to 10000 (default: 60); with play, step a fixed
                    1/F seconds per frame instead of the real frame time
  --seed S          seed of the engine's random generator (default: 1)
  --trace FILE      write one JSON line per engine event to FILE
  --save FILE       the save file (default: $WORDRUN_SAVE, else the user's data folder)
  --content DIR     the content folder (default: the one this program was built with)
  --quiet           do not echo the debug log to standard error

play options:
  --size WxH        the window's size (default: 540x960)
  --screenshot FILE write a PNG of the window once --after seconds of game time have passed, then exit
  --after SECONDS   game time before the screenshot (needs --screenshot)

bot options (the build defaults to puzzle; the save to a temporary file unless --save is given):
  --levels N|all    play N levels, or each level of the catalogue once (default: all)
  --lose            on a level that lists a wrong word, make it first, lose, restart, then win
                    (run build: lose the first level on a trap, the first with a bridge off its edge)
  --hurry           puzzle: tap once half a second after each word, as a player hurrying it on
  --no-steer        run build: only touch to start each level, never steer; every level should be
                    lost (exit 1 when a level after the first is finished)
  --from-home       start at the home screen and tap the mode's button there, as a player does

monkey options (the build defaults to puzzle; progress stays in memory unless --save is given):
  --seconds N       seconds of play (default: 30)

validate options:
  --jobs N          play the levels on N threads at once, 1 to 256 (default: one per core, at most 8);
                    the problems come out the same, in catalogue order

usage of validate: wordrun validate [DIR] [--jobs N] [--quiet]
)";
}

// Reads the command word first, then walks the rest with one index that the `value` helper also
// moves. The first problem ends the parse with its message in `error`, so later words are not
// looked at. Checks and defaults that depend on several flags wait until after the loop, which
// lets the flags come in any order.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    if (args.empty()) {
        o.command = "help";
        return o;
    }
    std::size_t i = 0;
    // Must come before the test for "--" below, which would refuse --help as an option standing
    // where the command belongs.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        o.command = "help";
        return o;
    }
    // rfind with position 0 can only match at the start, so this is a prefix test.
    if (args[0].rfind("--", 0) == 0) {
        error = "the first word must be a command (try: wordrun --help)";
        return std::nullopt;
    }
    // Leaves `i` at 1, the first word after the command, where the option loop starts.
    o.command = args[i++];
    // RunCommandLine needs a branch for each word accepted here except run: a new command added
    // only to this list would fall through to the headless run.
    if (o.command != "run" && o.command != "play" && o.command != "bot" && o.command != "validate" &&
        o.command != "monkey") {
        error = "unknown command \"" + o.command + "\" (try: wordrun --help)";
        return std::nullopt;
    }
    const bool play = o.command == "play";
    const bool bot = o.command == "bot";
    // Options.build starts as "demo", so its value cannot show whether the user asked for that
    // build. This flag can, and the defaults after the loop depend on it.
    bool buildGiven = false;
    bool afterGiven = false;
    // Steps `i` onto the value, and the loop's own ++i then passes it: with --frames at 1 and "10"
    // at 2, the next option read is at 3. When the flag is the last word, it sets `error` and
    // returns nullopt.
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        i += 1;
        return args[i];
    };
    auto playOnly = [&](const std::string& flag) {
        if (play) return true;
        error = flag + " is an option of play, not of " + o.command;
        return false;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help wins over the options read before it, but a bad word that comes earlier has already
        // ended the parse. The options returned may be half filled; RunCommandLine looks only at
        // the command in this case.
        if (a == "--help" || a == "-h") {
            o.command = "help";
            return o;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--build" || a == "--trace" || a == "--save" || a == "--content" || a == "--screenshot") {
            // Asked before the value is taken, so "run --screenshot" is told that the option
            // belongs to play, not that a value is missing.
            if (a == "--screenshot" && !playOnly(a)) return std::nullopt;
            auto v = value(a);
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = a + " needs a non-empty value";
                return std::nullopt;
            }
            // Joined with the old value because this branch serves five flags: a --trace after
            // --build must not clear it.
            buildGiven = buildGiven || a == "--build";
            // A flag given twice keeps its last value.
            if (a == "--build") o.build = *v;
            else if (a == "--trace") o.trace = *v;
            else if (a == "--save") o.save = *v;
            else if (a == "--content") o.content = *v;
            else o.screenshot = *v;
        } else if (a == "--frames") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // The type is signed, so "-5" parses and needs the range test. Zero is accepted: a
            // headless run then steps no frame and still prints its summary.
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of 0 or more, not \"" + *v + "\"";
                return std::nullopt;
            }
            // Needed because 600 is also the default: play with --frames 600 is to quit after 600
            // frames, while play without the flag has no such limit.
            o.framesGiven = true;
        } else if (a == "--fps") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // Below one frame a second a single frame lasts longer than any game time step is meant to.
            if (!ParseNumber(*v, o.fps) || !(o.fps >= kMinFps) || o.fps > kMaxFps) {
                error = "--fps needs a number from 1 to 10000, not \"" + *v + "\"";
                return std::nullopt;
            }
            // As with --frames, the number alone cannot tell: --fps 60 asks play for a fixed step,
            // though 60 is the default too.
            o.fpsGiven = true;
        } else if (a == "--seed") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.seed)) {
                error = "--seed needs a whole number of 0 or more, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--after") {
            if (!playOnly(a)) return std::nullopt;
            auto v = value(a);
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.screenshotAfter) || o.screenshotAfter < 0 || o.screenshotAfter > 86400) {
                error = "--after needs a number of seconds from 0 to 86400, not \"" + *v + "\"";
                return std::nullopt;
            }
            afterGiven = true;
        } else if (a == "--seconds") {
            if (o.command != "monkey") {
                error = "--seconds is an option of monkey, not of " + o.command;
                return std::nullopt;
            }
            auto v = value(a);
            if (!v) return std::nullopt;
            // Zero is refused here, unlike for --after, where 0 is the default and a valid time.
            if (!ParseNumber(*v, o.monkeySeconds) || !(o.monkeySeconds > 0) || o.monkeySeconds > 86400) {
                error = "--seconds needs a number of seconds above 0 and at most 86400, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--jobs") {
            if (o.command != "validate") {
                error = "--jobs is an option of validate, not of " + o.command;
                return std::nullopt;
            }
            auto v = value(a);
            if (!v) return std::nullopt;
            // 0 is refused because it is the starting value of validateJobs, which stands for no
            // --jobs given and leaves the number of threads to the default.
            if (!ParseNumber(*v, o.validateJobs) || o.validateJobs < 1 || o.validateJobs > kMaxJobs) {
                error = "--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs) + ", not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!playOnly(a)) return std::nullopt;
            auto v = value(a);
            if (!v) return std::nullopt;
            if (!ParseSize(*v, o.windowWidth, o.windowHeight)) {
                error = "--size needs WIDTHxHEIGHT in whole pixels from 1 to " + std::to_string(kMaxWindowSide) +
                        ", such as 540x960, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--levels" || a == "--lose" || a == "--no-steer" || a == "--hurry" || a == "--from-home") {
            // One test covers all five flags of the group. The four switches then set their field
            // and continue, so only --levels, the one with a value, reaches the code below them.
            if (!bot) {
                error = a + " is an option of bot, not of " + o.command;
                return std::nullopt;
            }
            if (a == "--lose") {
                o.lose = true;
                continue;
            }
            if (a == "--no-steer") {
                o.noSteer = true;
                continue;
            }
            if (a == "--hurry") {
                o.hurry = true;
                continue;
            }
            if (a == "--from-home") {
                o.fromHome = true;
                continue;
            }
            auto v = value(a);
            if (!v) return std::nullopt;
            if (*v == "all") {
                o.botAllLevels = true;
            } else if (ParseNumber(*v, o.botLevels) && o.botLevels >= 1) {
                // botAllLevels starts as true, and the puzzle bot then takes its total from the
                // catalogue. Without this line the number just read would be ignored.
                o.botAllLevels = false;
            } else {
                error = "--levels needs a whole number of 1 or more, or all, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (o.command == "validate" && a.rfind("--", 0) != 0 && !o.validateDir) {
            // Only the first bare word becomes the folder. In "validate a b" the field is already
            // set when b is reached, so b ends as an unknown option.
            o.validateDir = a;
        } else {
            error = "unknown option \"" + a + "\" (try: wordrun --help)";
            return std::nullopt;
        }
    }
    // Settled after the loop, once it is known whether --build was given. An explicit "--build
    // demo" is therefore kept for each command, while run and validate without the flag stay with
    // "demo".
    if ((bot || o.command == "monkey") && !buildGiven) o.build = "puzzle";
    if (play && !buildGiven) o.build = "home";
    // Checked at the end so that --after may stand before --screenshot on the command line.
    if (afterGiven && !o.screenshot) {
        error = "--after needs --screenshot FILE (it says when to take the screenshot)";
        return std::nullopt;
    }
    return o;
}
