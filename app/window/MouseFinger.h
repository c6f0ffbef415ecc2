// MouseFinger - the mouse as one finger: the left button presses, moves and lifts it, the pointer
// hovers without it. Window coordinates become screen pixels the way touches arrive.
#pragma once

#include "platform/math/Vec.h"

class TouchInput;

// A point in window coordinates (origin upper left, y down, screen units) as framebuffer pixels with the
// origin at the lower left and y up. Scaled displays have more pixels than screen units.
Vec2 WindowToScreenPixels(Vec2 window, Vec2Int windowSize, Vec2Int framebufferSize);

class MouseFinger {
public:
    // The pointer id the mouse's finger carries.
    static constexpr int kPointerId = 0;

    explicit MouseFinger(TouchInput& touch) : touch_(touch) {}

    // The pointer is at `screen`: a move of the finger while the button is down, a hover otherwise.
    void MoveTo(Vec2 screen);
    void Press(Vec2 screen);
    void Release(Vec2 screen);
    // Lifts a pressed finger where it last was (the window lost focus mid-drag), so no finger stays down.
    void Cancel();
    bool IsDown() const { return down_; }

private:
    TouchInput& touch_;
    bool down_ = false;
    Vec2 last_;
};
