// DemoDragTile - a tile the finger can pick up and carry: a finger that goes down on the tile's collider
// (a ray cast through the main camera) holds it, the tile follows the finger at the depth it was picked
// up at, keeping the grip point under the finger, and stays where the finger lifts. Picking up and
// dropping play light and medium haptics and log "DEMO: tile picked up" / "DEMO: tile dropped at (x, y)".
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

class Finger;

class DemoDragTile : public Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
    bool IsHeld() const { return finger_ >= 0; }

private:
    void FingerDown(Finger& finger);
    void FingerUpdate(Finger& finger);
    void FingerUp(Finger& finger);

    int finger_ = -1;    // index of the finger holding the tile, -1 for none
    float depth_ = 0;    // distance in front of the camera while held
    Vec3 grip_;          // tile position minus the finger's world point when picked up
};
