// CommandLine - the "--name value" options and plain arguments of a tool's command line.
#include "tools/common/CommandLine.h"

#include <charconv>

// Sorts the command line into options_, keyed by name without dashes, and arguments_, in the order
// given. The constructor settles which names are allowed, that none repeats and that each has a
// value; the lookups then deal with absent options and number ranges. Every mistake is thrown as a
// UsageError.
CommandLine::CommandLine(int argc, const char* const* argv, const std::set<std::string>& known) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Only a leading "--" marks an option, so "-5" on its own is a plain argument.
        if (argument.rfind("--", 0) != 0) {
            arguments_.push_back(argument);
            continue;
        }
        const std::string name = argument.substr(2);
        if (known.count(name) == 0) {
            throw UsageError("unknown option \"" + argument + "\"");
        }
        if (options_.count(name) != 0) {
            throw UsageError("option \"" + argument + "\" is given twice");
        }
        if (i + 1 >= argc) {
            throw UsageError("option \"" + argument + "\" needs a value");
        }
        // The increment consumes the value, whatever it looks like: "--png --list" stores "--list"
        // as the value of png.
        options_[name] = argv[++i];
    }
}

const std::string& CommandLine::Required(const std::string& name) const {
    const auto it = options_.find(name);
    if (it == options_.end()) {
        throw UsageError("option \"--" + name + "\" is required");
    }
    return it->second;
}

// Returns a copy, so a temporary passed as `fallback` is no problem; Required returns a reference
// into options_ instead.
std::string CommandLine::Optional(const std::string& name, const std::string& fallback) const {
    const auto it = options_.find(name);
    return it == options_.end() ? fallback : it->second;
}

int CommandLine::Integer(const std::string& name, int fallback, int low, int high) const {
    const auto it = options_.find(name);
    if (it == options_.end()) {
        // The fallback is not checked against the range.
        return fallback;
    }
    const std::string& text = it->second;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end test refuses "12px".
    // Empty text and numbers too large for an int set `error`.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw UsageError("option \"--" + name + "\" must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + text + "\"");
    }
    return value;
}
