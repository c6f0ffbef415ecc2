// WindowInput - window events to touches, keys to commands, focus to pausing.
#include "app/window/WindowInput.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/window/GlfwWindow.h"
#include "app/window/SceneDrawer.h"
#include "platform/core/DebugLog.h"

Vec2 WindowInput::ToScreen(double x, double y) const {
    return WindowToScreenPixels({static_cast<float>(x), static_cast<float>(y)}, window_.WindowSize(),
                                window_.FramebufferSize());
}

void WindowInput::OnCursorMoved(double x, double y) { finger_.MoveTo(ToScreen(x, y)); }

void WindowInput::OnLeftButton(bool pressed, double x, double y) {
    if (pressed) finger_.Press(ToScreen(x, y));
    else finger_.Release(ToScreen(x, y));
}

void WindowInput::OnKeyPressed(int key) {
    if (key == GLFW_KEY_ESCAPE) window_.RequestClose();
    else if (key == GLFW_KEY_D) drawer_.ToggleDebugView();
}

void WindowInput::OnFocusChanged(bool focused) {
    if (focused == !paused_) return;
    paused_ = !focused;
    // A drag cut off by the focus going elsewhere ends where it was, so no finger stays down.
    if (paused_) finger_.Cancel();
    log_.Write(paused_ ? "WINDOW: focus lost; the game is paused" : "WINDOW: focus back; the game goes on");
}
