// ScriptedTouch - one scripted finger for tests and bots. It feeds TouchInput's raw queue exactly as a
// front-end does, so scripted play goes through the same interceptors, events and trace as real play.
#pragma once

#include <optional>

#include "platform/math/Vec.h"

class TouchInput;
class World;

class ScriptedTouch {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    explicit ScriptedTouch(World& world, int pointerId = 0);

    void Press(Vec2 screen);
    void MoveTo(Vec2 screen);
    // Lifts the finger where it is.
    void Release();

    // The same at the screen point of a world position, through the main camera. False, with a log
    // line and no input, when there is no main camera or the point is behind it.
    bool PressAt(Vec3 world);
    bool MoveToWorld(Vec3 world);

    // Moves from where the finger is to `screen` in `frames` equal steps (at least one), stepping the
    // world once after each step. The finger must be pressed first; it stays pressed.
    void DragTo(Vec2 screen, int frames, float frameSeconds = kFrameSeconds);
    // The same towards a world position, re-projected every step so a moving camera is followed. False
    // (and the drag stops) when the point cannot be projected.
    bool DragToWorld(Vec3 world, int frames, float frameSeconds = kFrameSeconds);

    bool IsPressed() const { return pressed_; }
    Vec2 Position() const { return position_; }
    int PointerId() const { return pointerId_; }

    // The screen point of a world position through the main camera; empty, with a log line, when there
    // is no main camera or the point is not in front of it.
    static std::optional<Vec2> ScreenPointOf(World& world, Vec3 point);

private:
    World& world_;
    TouchInput& input_;
    int pointerId_;
    Vec2 position_;
    bool pressed_ = false;
};
