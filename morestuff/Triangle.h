// Triangle - three scene objects as corners A, B, C, and random points spread evenly over their area.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

class Random;

namespace Orvane::MoreStuff {

// A settings record: an owner lists it in its Fields and the corners come from content. Corners are read
// at each call, so a triangle follows its objects as they move. Drawing from a triangle that is not
// Ready gives the neutral point (0, y, 0) (or (0, 0, z)) and draws nothing from the generator.
class Triangle {
public:
    Triangle() = default;
    explicit Triangle(std::vector<ObjectRef> corners) : points(std::move(corners)) {}

    void Fields(FieldVisitor& v) { v.Field("points", points, {.tooltip = "The three corners, in order A, B, C"}); }

    // Exactly three corners, each set and alive.
    bool Ready() const;
    // World positions of the corners; a missing or destroyed corner reads as (0, 0, 0).
    Vec3 A() const { return Corner(0); }
    Vec3 B() const { return Corner(1); }
    Vec3 C() const { return Corner(2); }

    // A point spread evenly over the triangle as seen from above, at height y. Two draws, r1 then r2.
    Vec3 GetRandomXZPointWithY(float y, Random& random) const;
    // The same over the triangle as seen from the front, at depth z.
    Vec3 GetRandomXYPointWithZ(float z, Random& random) const;
    // The forms above drawing from the generator of the world that holds the corners.
    Vec3 GetRandomXZPointWithY(float y) const;
    Vec3 GetRandomXYPointWithZ(float z) const;

    // The point with barycentric weights (1 - s, s (1 - r2), s r2), s = sqrt(r1), in all three axes:
    // r1 = 0 gives A, r1 = 1 and r2 = 0 gives B, r1 = 1 and r2 = 1 gives C.
    Vec3 PointFromDraws(float r1, float r2) const;
    // The generator of the corners' world, or nullptr when the triangle is not Ready.
    Random* SharedRandom() const;

private:
    Vec3 Corner(std::size_t i) const;

    std::vector<ObjectRef> points;  // the corners A, B, C
};

}  // namespace Orvane::MoreStuff
