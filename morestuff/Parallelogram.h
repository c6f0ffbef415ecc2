// Parallelogram - an area made of two triangles, and random points spread evenly over it.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "morestuff/Triangle.h"
#include "platform/core/Fields.h"
#include "platform/math/Vec.h"

class Random;

namespace Orvane::MoreStuff {

// A settings record holding the two halves A and B. Each draw first picks a half with equal chances, so
// the points spread evenly when the halves have the same area. Triangles beyond the first two are not
// used; with fewer than two a draw gives the neutral point (0, y, 0) (or (0, 0, z)) and draws nothing.
class Parallelogram {
public:
    Parallelogram() = default;
    Parallelogram(Triangle a, Triangle b) : tris{std::move(a), std::move(b)} {}
    explicit Parallelogram(std::vector<Triangle> triangles) : tris(std::move(triangles)) {}

    void Fields(FieldVisitor& v) { v.Field("tris", tris, {.tooltip = "The two triangles of the area, in order A, B"}); }

    // tris[0] and tris[1]; an empty triangle when absent.
    Triangle TriangleA() const { return Half(0); }
    Triangle TriangleB() const { return Half(1); }
    // Exactly two triangles, both Ready.
    bool Ready() const;

    // Picks a half (one integer draw, 0 or 1), then draws a point in it at height y.
    Vec3 GetRandomXZPointWithY(float y, Random& random) const;
    // The same, with the point at depth z.
    Vec3 GetRandomXYPointWithZ(float z, Random& random) const;
    // The forms above drawing from the generator of the world that holds the corners.
    Vec3 GetRandomXZPointWithY(float y) const;
    Vec3 GetRandomXYPointWithZ(float z) const;

private:
    Triangle Half(std::size_t i) const { return i < tris.size() ? tris[i] : Triangle(); }
    // The generator of the first triangle whose corners are in a world, or nullptr.
    Random* SharedRandom() const;

    std::vector<Triangle> tris;  // the halves A, B
};

}  // namespace Orvane::MoreStuff
