// Ray, RayHit, LayerSet - the values of physics queries.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length when made by the engine

    Ray() = default;
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The result of a query. The empty hit (all zero, no object) stands for "nothing was hit".
struct RayHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    ObjectRef object;

    bool Hit() const { return object.IsSet(); }
};

// A 32-bit mask of physics layers 0..31.
struct LayerSet {
    std::uint32_t mask = 0;

    constexpr LayerSet() = default;
    constexpr explicit LayerSet(std::uint32_t m) : mask(m) {}
    static constexpr LayerSet All() { return LayerSet(0xFFFFFFFFu); }
    static constexpr LayerSet Of(std::initializer_list<int> layers) {
        LayerSet s;
        for (int l : layers)
            if (l >= 0 && l < 32) s.mask |= 1u << l;
        return s;
    }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }
    constexpr bool Empty() const { return mask == 0; }
    constexpr bool operator==(const LayerSet&) const = default;
};
