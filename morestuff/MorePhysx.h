// MorePhysx - the ground's slope direction under an object, from the two probes of a Raycheck.
#pragma once

#include "morestuff/Raycheck.h"
#include "platform/math/Vec.h"

class SceneObject;

namespace Orvane::MoreStuff {

struct MorePhysx {
    // Casts probe 1 and then probe 2 of `check` straight down from the object's position, offsets in
    // world axes, and returns the unit direction from probe 1's ground point to probe 2's (entry 0 of
    // each hit list). When either probe misses, the object's forward axis; probe 2 is not cast after a
    // miss of probe 1. The copy's events are raised, with the subscribers it was copied with.
    //
    //        probe 1   probe 2           (offsets, e.g. behind and ahead of the object)
    //           |         |
    //           v         v
    //    _______*___                     result = normalise(p2 - p1)
    //               ------*______
    static Vec3 GetSlopedForward(Raycheck check, const SceneObject& originTransform);
    // Whether GetSlopedForward with `check` gives the forward axis without anything seeing its casts:
    // probe 2 can hit nothing (no layers), and no subscriber or debug line would hear of either probe.
    // Then the casts can be left out (a runner whose slope pair has no second probe).
    static bool OnlyForward(const Raycheck& check);
};

}  // namespace Orvane::MoreStuff
