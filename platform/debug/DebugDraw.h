// DebugDraw - lines drawn for the developer (ray probes, paths); the front-end's debug view draws them.
//
// A line lasts `duration` seconds of game time; a duration of 0 (or less) shows it in the frame that drew
// it only. Expired lines are dropped at the start of the next frame, so the renderer of a frame sees every
// line drawn during it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/WorldService.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"

struct DebugLine {
    Vec3 from, to;
    Rgba color;
    std::int64_t frame = 0;  // the frame that drew it
    double expiresAt = 0;  // game time from which it is gone
};

class DebugDraw : public WorldService {
public:
    // More live lines than this and the oldest go (with one log line), so a line drawn every frame with a
    // long duration cannot grow without bound.
    static constexpr std::size_t kMaxLines = 16384;

    explicit DebugDraw(World& world) : world_(world) {}

    void Line(Vec3 from, Vec3 to, Rgba color, float duration = 0);
    // The line from `from` to `from + direction` (the direction's length is the line's length).
    void Ray(Vec3 from, Vec3 direction, Rgba color, float duration = 0) {
        Line(from, from + direction, color, duration);
    }

    const std::vector<DebugLine>& Lines() const { return lines_; }

    void OnInput() override;

private:
    World& world_;
    std::vector<DebugLine> lines_;
    bool warnedFull_ = false;
};
