// TouchInterceptor - a screen layer that may take a finger before the game sees it. Interactable
// interface buttons do: a touch that starts on one goes to the button only.
#pragma once

#include "platform/math/Vec.h"

class TouchInterceptor {
public:
    virtual ~TouchInterceptor() = default;
    // A finger went down at `screen` (pixels, origin lower left). True: the finger is taken, and its
    // moves and its release come here instead of to the game.
    virtual bool TakeFinger(int fingerId, Vec2 screen) = 0;
    virtual void MoveTakenFinger(int fingerId, Vec2 screen) = 0;
    virtual void ReleaseTakenFinger(int fingerId, Vec2 screen) = 0;
    // A pointer that hovers without pressing (a mouse), for highlight states; nullptr-free no-op default.
    virtual void Hover(Vec2 /*screen*/) {}
};
