// WorldService - a per-world service (touch input, physics, audio...) that the frame loop calls at
// fixed points. Services are made on first use, one per type per world.
#pragma once

#include <cstddef>

class World;

class WorldService {
public:
    virtual ~WorldService() = default;
    // Step 2 of the frame: deliver input.
    virtual void OnInput() {}
    // After the interface drawing calls: hand the frame to a front-end, advance fades, record.
    virtual void OnEndOfFrame() {}
};

namespace platform_detail {
// A small number per service type, given out at the type's first look-up, so that a world finds its
// services by index rather than by hashing a type name. NOTE: the numbers are shared by every world of
// the process (a count of types, no per-world state); the libraries are static, so a type has one number.
std::size_t NextServiceTypeId();
template <class S>
std::size_t ServiceTypeId() {
    static const std::size_t id = NextServiceTypeId();
    return id;
}
}  // namespace platform_detail
