// MouseFinger - coordinate conversion and the raw touch calls of one mouse.
#include "app/window/MouseFinger.h"

#include "platform/input/TouchInput.h"

Vec2 WindowToScreenPixels(Vec2 window, Vec2Int windowSize, Vec2Int framebufferSize) {
    // A minimised window reports a zero size; no conversion makes sense then, so keep the point.
    if (windowSize.x <= 0 || windowSize.y <= 0) return window;
    float sx = static_cast<float>(framebufferSize.x) / static_cast<float>(windowSize.x);
    float sy = static_cast<float>(framebufferSize.y) / static_cast<float>(windowSize.y);
    return {window.x * sx, (static_cast<float>(windowSize.y) - window.y) * sy};
}

void MouseFinger::MoveTo(Vec2 screen) {
    last_ = screen;
    if (down_) touch_.MoveRaw(kPointerId, screen);
    else touch_.HoverRaw(screen);
}

void MouseFinger::Press(Vec2 screen) {
    last_ = screen;
    if (down_) return;
    down_ = true;
    touch_.PressRaw(kPointerId, screen);
}

void MouseFinger::Release(Vec2 screen) {
    last_ = screen;
    if (!down_) return;
    down_ = false;
    touch_.ReleaseRaw(kPointerId, screen);
}

void MouseFinger::Cancel() { Release(last_); }
