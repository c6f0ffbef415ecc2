// ShapeHit - where a ray enters a shape: the distance along the ray and the outward normal there.
#pragma once

#include "platform/math/Vec.h"

struct ShapeHit {
    float distance = 0;  // along the ray's unit direction, in world units
    Vec3 normal;         // unit, pointing out of the shape (so it faces the ray)
};
