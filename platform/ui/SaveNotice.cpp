// SaveNotice - a once-only countdown over unscaled time, so a paused game (time scale 0) still ends it.
#include "platform/ui/SaveNotice.h"

#include <string>

#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/math/Rgba.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiService.h"
#include "platform/view/Screen.h"

namespace {
constexpr Rgba kTextColor{0.55f, 0.1f, 0.1f, 1};
}  // namespace

void SaveNotice::OnUpdate() {
    World& world = GetWorld();
    if (!told_ && world.Store().IsSaveFailing()) {
        told_ = showing_ = true;
        left_ = kShownSeconds;
        if (world.GetTrace().Enabled()) world.GetTrace().Emit("save_notice");
        return;
    }
    if (!showing_) return;
    left_ -= world.GetTime().UnscaledDeltaTime();
    if (left_ <= 0) showing_ = false;
}

void SaveNotice::OnGui() {
    if (!showing_) return;
    const Screen& screen = GetWorld().Service<Screen>();
    const float h = static_cast<float>(screen.Height());
    const float size = h * 0.025f;
    // Screen pixels start at the lower left: a band just above the bottom edge.
    const PixelRect band{0, size * 0.5f, static_cast<float>(screen.Width()), size * 1.5f};
    GetWorld().Service<UiService>().DrawLabel(band, std::string(kText), TextAlignment::MiddleCenter, size, kTextColor);
}
