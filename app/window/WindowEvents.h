// WindowEvents - what a window reports to the player: the pointer, its left button, keys and focus.
#pragma once

class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // The pointer moved to (x, y) in window coordinates: origin at the upper left, y down.
    virtual void OnCursorMoved(double x, double y) = 0;
    virtual void OnLeftButton(bool pressed, double x, double y) = 0;
    // A key went down; `key` is a GLFW key code.
    virtual void OnKeyPressed(int key) = 0;
    virtual void OnFocusChanged(bool focused) = 0;
};
