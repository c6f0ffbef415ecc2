// DebugDraw - keeps lines until their game time runs out.
#include "platform/debug/DebugDraw.h"

#include <algorithm>

#include "platform/core/World.h"

void DebugDraw::Line(Vec3 from, Vec3 to, Rgba color, float duration) {
    const Time& t = world_.GetTime();
    // A zero-length life ends at this frame's own time, which the next frame has passed.
    const double life = duration > 0 ? static_cast<double>(duration) : 0.0;
    if (lines_.size() >= kMaxLines) {
        if (!warnedFull_)
            world_.Log().Write("DEBUG: more than " + std::to_string(kMaxLines) +
                               " debug lines; the oldest are dropped");
        warnedFull_ = true;
        lines_.erase(lines_.begin());
    }
    lines_.push_back({from, to, color, t.FrameCount(), t.GameTime() + life});
}

void DebugDraw::OnInput() {
    const double now = world_.GetTime().GameTime();
    std::erase_if(lines_, [now](const DebugLine& l) { return l.expiresAt <= now; });
}
