// MoreMaths - stateless helpers: a NaN test for vectors, the cubic Bezier blend Blerp in three forms, and
// the records that draw random points inside triangles and parallelograms spanned by scene objects.
#pragma once

#include "morestuff/Parallelogram.h"
#include "morestuff/Triangle.h"
#include "platform/math/Vec.h"

namespace Orvane::MoreStuff {

struct MoreMaths {
    // The area records are their own classes; these names keep them reachable as MoreMaths::Triangle.
    using Triangle = MoreStuff::Triangle;
    using Parallelogram = MoreStuff::Parallelogram;

    // Whether any component is NaN (infinities are not).
    static bool IsNaN(Vec3 toCheck);

    // The cubic Bezier curve from startPos to endPos, t used unclamped (outside 0..1 it extrapolates).
    //
    //   P0 = startPos      P1            P2            P3 = endPos
    //   B(t) = (1-t)^3 P0 + 3 (1-t)^2 t P1 + 3 (1-t) t^2 P2 + t^3 P3
    //
    // Control points at a quarter and three quarters of the way: a straight run that eases a little.
    static Vec3 Blerp(Vec3 startPos, Vec3 endPos, float t);
    // As above in x and z; both control points lifted to controlPointY, so the path arcs in y.
    static Vec3 Blerp(Vec3 startPos, Vec3 endPos, float controlPointY, float t);
    // The general form with both control points given.
    static Vec3 Blerp(Vec3 startPos, Vec3 endPos, Vec3 controlPoint1, Vec3 controlPoint2, float t);
};

}  // namespace Orvane::MoreStuff
