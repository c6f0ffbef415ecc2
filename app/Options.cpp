// Options - parsing and checking the command line.
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size() && std::isfinite(static_cast<double>(out));
        } catch (...) {
            return false;
        }
    } else {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    }
}
}  // namespace

std::string HelpText() {
    return R"(wordrun - a one-finger word puzzle and character run

usage: wordrun COMMAND [OPTIONS]

commands:
  run         run a build headless for a number of frames at a fixed frame time, then exit
  help        show this text (also --help, -h)

options:
  --build NAME      the build to load from content/builds/NAME.json (default: demo)
  --frames N        frames to run (default: 600)
  --fps F           frames per second of the fixed frame time (default: 60)
  --seed S          seed of the engine's random generator (default: 1)
  --trace FILE      write one JSON line per engine event to FILE
  --save FILE       the save file (default: $WORDRUN_SAVE, else the user's data folder)
  --content DIR     the content folder (default: the one this program was built with)
  --quiet           do not echo the debug log to standard error
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    if (args.empty()) {
        o.command = "help";
        return o;
    }
    std::size_t i = 0;
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        o.command = "help";
        return o;
    }
    if (args[0].rfind("--", 0) == 0) {
        error = "the first word must be a command (try: wordrun --help)";
        return std::nullopt;
    }
    o.command = args[i++];
    if (o.command != "run") {
        error = "unknown command \"" + o.command + "\" (try: wordrun --help)";
        return std::nullopt;
    }
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        i += 1;
        return args[i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.command = "help";
            return o;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--build" || a == "--trace" || a == "--save" || a == "--content") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = a + " needs a non-empty value";
                return std::nullopt;
            }
            if (a == "--build") o.build = *v;
            else if (a == "--trace") o.trace = *v;
            else if (a == "--save") o.save = *v;
            else o.content = *v;
        } else if (a == "--frames") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of 0 or more, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--fps") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.fps) || o.fps <= 0 || o.fps > 10000) {
                error = "--fps needs a number above 0 (and at most 10000), not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.seed)) {
                error = "--seed needs a whole number of 0 or more, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + a + "\" (try: wordrun --help)";
            return std::nullopt;
        }
    }
    return o;
}
