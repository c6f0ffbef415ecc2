// DisplayCheck - whether the environment names a display server to open a window on, and the one line
// that play prints when it cannot open one.
#pragma once

#include <optional>
#include <string>

// Why no window can be opened here (no $DISPLAY and no $WAYLAND_DISPLAY), or nothing when one may be.
std::optional<std::string> MissingDisplayReason();
// "play: cannot open a window (REASON); run the build headless instead: scripts/wordrun run --build BUILD",
// or, for the game's builds that the bot plays, "...: scripts/wordrun bot --build BUILD"
std::string NoWindowMessage(const std::string& reason, const std::string& build);
