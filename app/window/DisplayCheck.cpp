// DisplayCheck - reads the display variables of X11 and Wayland.
#include "app/window/DisplayCheck.h"

#include <cstdlib>

namespace {
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

std::optional<std::string> MissingDisplayReason() {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return std::nullopt;
    return "there is no display: $DISPLAY and $WAYLAND_DISPLAY are unset";
}

std::string NoWindowMessage(const std::string& reason, const std::string& build) {
    // The game's builds have a bot that plays them headless; any other build can still run headless.
    const bool botPlays = build == "puzzle" || build == "run";
    return "play: cannot open a window (" + reason + "); " +
           (botPlays ? "let the bot play it headless instead: scripts/wordrun bot --build " + build
                     : "run the build headless instead: scripts/wordrun run --build " + build);
}
