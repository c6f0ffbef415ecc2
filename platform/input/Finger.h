// Finger - one finger on the screen as TouchInput reports it: where it is, how far it moved since the
// last finger-update, and what it points at in the world through the main camera.
#pragma once

#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"

class World;

class Finger {
public:
    // Tells the fingers on the screen apart: the lowest number no other finger held when it went down,
    // so a single finger is always 0.
    int Index() const { return index_; }
    // The front-end's own id for the pointer (mouse, touch identifier or scripted finger).
    int PointerId() const { return pointerId_; }

    // Screen pixels, (0, 0) at the lower left, y up.
    Vec2 ScreenPosition() const { return screen_; }
    // Where it was at the previous finger-update; where it went down during its first frame.
    Vec2 LastScreenPosition() const { return lastScreen_; }
    Vec2 StartScreenPosition() const { return startScreen_; }
    // Real seconds since it went down: 0 in its first frame.
    float Age() const { return age_; }
    // True in the frame it was lifted (its last finger-update and its finger-up).
    bool IsReleased() const { return released_; }

    // The drag since the previous finger-update, in pixels.
    Vec2 ScreenDelta() const { return screen_ - lastScreen_; }
    // The drag since the previous finger-update as a fraction of the shorter screen side, so the same
    // gesture gives the same value at every resolution: a swipe across the whole width of a portrait
    // screen is 1 in x.
    Vec2 ScaledDelta() const;

    // The ray from the main camera through the finger. Without a camera: from (x, y, 0) along +z.
    Ray GetRay() const;
    // The world point under the finger, `distance` units in front of the main camera. Without a
    // camera: (x, y, distance).
    Vec3 GetWorldPosition(float distance) const;

private:
    friend class TouchInput;
    Finger(World& world, int index, int pointerId, Vec2 screen)
        : world_(&world), index_(index), pointerId_(pointerId), screen_(screen), lastScreen_(screen),
          startScreen_(screen) {}

    World* world_;       // the world whose camera and screen the finger is read through
    int index_;
    int pointerId_;
    Vec2 screen_;
    Vec2 lastScreen_;
    Vec2 startScreen_;
    float age_ = 0;
    bool released_ = false;
    bool isNew_ = true;  // its finger-down is still to be raised
};
