// WorldService - a per-world service (touch input, physics, audio...) that the frame loop calls at
// fixed points. Services are made on first use, one per type per world.
#pragma once

class World;

class WorldService {
public:
    virtual ~WorldService() = default;
    // Step 2 of the frame: deliver input.
    virtual void OnInput() {}
    // After the interface drawing calls: hand the frame to a front-end, advance fades, record.
    virtual void OnEndOfFrame() {}
};
