// Haptics - the trace line and the hand-over to the backend; also the names of the patterns.
#include "platform/feedback/Haptics.h"

#include <nlohmann/json.hpp>

#include "platform/core/World.h"

namespace {
// Play writes the trace entry, marked when vibration is off, and then hands the pattern to the
// current backend; the names, listed in enum order, serve both the trace and EnumNames.
constexpr const char* kHapticNames[] = {"LightImpact", "MediumImpact", "Success", "Failure"};
}

std::span<const char* const> EnumNames(HapticKind) { return kHapticNames; }

const char* HapticKindName(HapticKind kind) {
    auto i = static_cast<std::size_t>(kind);
    // A value past the table, such as 4, gives "?".
    return i < std::size(kHapticNames) ? kHapticNames[i] : "?";
}

void Haptics::Play(HapticKind kind) {
    if (world_.GetTrace().Enabled()) {
        nlohmann::json fields = {{"kind", HapticKindName(kind)}};
        if (!enabled_) fields["off"] = true;
        world_.GetTrace().Emit("haptic", fields);
    }
    if (enabled_) backend_->Play(kind);
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    // Null is ignored, so backend_ always points to something Play can call.
    if (backend) backend_ = std::move(backend);
}
