// Analytics - one initialisation per world.
#include "platform/feedback/Analytics.h"

#include <nlohmann/json.hpp>

#include "platform/core/World.h"

// Every call is recorded with its frame before it is judged, so a refused one still shows in
// Calls(); only the accepted one sets the flag and emits the trace entry.
bool Analytics::Initialize() {
    const bool first = !initialized_;
    calls_.push_back({world_.GetTime().FrameCount(), first});
    if (!first) {
        world_.Log().Write("ANALYTICS: already initialised; the second Initialize() does nothing");
        return false;
    }
    initialized_ = true;
    if (world_.GetTrace().Enabled()) world_.GetTrace().Emit("analytics", {{"op", "initialize"}});
    return true;
}
