// Motion - the world's motion preference. With reduced motion on, the game's animations play shorter
// and calmer (smaller swells and shakes, fewer and slower particles, straight flights, a steadier
// camera, a slower hand) wherever that changes no outcome; what a move decides stays as it is.
#pragma once

#include "platform/core/WorldService.h"

class World;

class Motion : public WorldService {
public:
    explicit Motion(World&) {}

    void SetReduced(bool reduced) { reduced_ = reduced; }
    bool Reduced() const { return reduced_; }
    // `full` with full motion, `calm` with reduced motion.
    float Pick(float full, float calm) const { return reduced_ ? calm : full; }

private:
    bool reduced_ = false;
};
