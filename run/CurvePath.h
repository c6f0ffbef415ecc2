// CurvePath - the cubic Bezier path of a climb or a jump: from where the runner stands to its landing
// point, with the two control points placed along the straight line between them and then offset.
//
//   start o----cp1'---------------------cp2'----o end      cpN' = start + (end - start) * progressN
//              |                          |                cpN  = cpN' + offsetN (world axes)
//             cp1                        cp2
#pragma once

#include "platform/math/Vec.h"

struct CurvePath {
    Vec3 start, end, cp1, cp2;

    // The progresses are limited to 0..1 (a value outside counts as the nearest end).
    static CurvePath Between(Vec3 start, Vec3 end, float cp1Progress, Vec3 cp1Offset, float cp2Progress,
                             Vec3 cp2Offset);
    // The curve's point at t, not limited to 0..1: an overshooting last step lands a little past `end`.
    Vec3 At(float t) const;
};
