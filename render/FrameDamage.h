// FrameDamage - where a frame differs from the one before it: the boxes of the things that changed,
// appeared or vanished (their old and new bounds), merged into a few rectangles. Redrawing those, with
// every thing that touches them in the same order, gives the same pixels as drawing the whole frame.
#pragma once

#include <cstddef>
#include <vector>

#include "render/DrawRecord.h"

struct FrameDamage {
    enum class Kind {
        None,     // nothing changed: the kept frame is right as it is
        Partial,  // redraw `boxes` only
        Full,     // redraw everything
    };
    Kind kind = Kind::Full;
    std::vector<PixelBox> boxes;  // inside the frame, for Partial
};

struct DamageLimits {
    std::size_t maxBoxes = 4;       // more are merged into these
    double maxShare = 0.5;          // damage over this share of the frame is drawn as a full frame
};

// `before` null: there is no kept frame.
FrameDamage FindDamage(const FrameRecord* before, const FrameRecord& after, DamageLimits limits = {});
