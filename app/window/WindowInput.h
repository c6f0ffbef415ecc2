// WindowInput - what the player does with window events: the mouse drives the finger, Escape quits,
// D toggles the renderer's debug view, and losing the focus pauses the game until it comes back.
#pragma once

#include "app/window/MouseFinger.h"
#include "app/window/WindowEvents.h"

class DebugLog;
class GlfwWindow;
class SceneDrawer;
class TouchInput;

class WindowInput final : public WindowEvents {
public:
    WindowInput(GlfwWindow& window, TouchInput& touch, SceneDrawer& drawer, DebugLog& log)
        : window_(window), finger_(touch), drawer_(drawer), log_(log) {}

    void OnCursorMoved(double x, double y) override;
    void OnLeftButton(bool pressed, double x, double y) override;
    void OnKeyPressed(int key) override;
    void OnFocusChanged(bool focused) override;

    // The game starts running and pauses only when the window reports that it lost the focus (a window
    // that never had it, as under a bare X server, still plays).
    bool Paused() const { return paused_; }

private:
    Vec2 ToScreen(double x, double y) const;

    GlfwWindow& window_;
    MouseFinger finger_;
    SceneDrawer& drawer_;
    DebugLog& log_;
    bool paused_ = false;
};
