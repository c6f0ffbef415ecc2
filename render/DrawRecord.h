// DrawRecord - what one drawn thing of a frame looks like to the damage tracker: a fingerprint of
// everything that sets its pixels, and the framebuffer pixels it may touch. A frame is the list of them
// in drawing order plus a fingerprint of what every item depends on (target size, camera, clear colour).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/core/Fnv1a.h"

// Framebuffer pixels [x0, x1) x [y0, y1), origin at the lower left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return IsEmpty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Touches(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox Union(const PixelBox& o) const;
    PixelBox Intersection(const PixelBox& o) const;
    bool operator==(const PixelBox&) const = default;
};

// FNV-1a over the bytes of plain values: floats compare by their bits, so any change of a value is seen.
class Fingerprint {
public:
    template <class T>
    Fingerprint& Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        hash_.AddBytes(bytes, sizeof(T));
        return *this;
    }
    std::uint64_t Value() const { return hash_.Value(); }

private:
    Fnv1a hash_;
};

struct DrawRecord {
    std::uint64_t fingerprint = 0;
    // What it may touch; unset when that cannot be worked out (it then damages the whole frame).
    bool bounded = false;
    PixelBox bound;

    bool operator==(const DrawRecord&) const = default;
};

struct FrameRecord {
    int width = 0, height = 0;
    std::uint64_t global = 0;  // what every item depends on
    std::vector<DrawRecord> items;  // in drawing order
};

// Whether a pass given `clip` draws a thing recorded as `record` (everything when there is no clip).
inline bool Touches(const DrawRecord& record, const PixelBox* clip) {
    return !clip || !record.bounded || record.bound.Touches(*clip);
}
