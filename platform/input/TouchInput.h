// TouchInput - turns raw pointer input from a front-end or a script into finger-down, finger-update and
// finger-up events, once per frame at the input step.
//
// Each frame: the queued raw input is applied in arrival order; then finger-down for every finger that
// went down, finger-update for every finger on the screen (its first and last frames included), and
// finger-up for every finger lifted, each in the order the fingers went down. A press that a
// TouchInterceptor takes never becomes a Finger: its moves and release go to that interceptor only.
#pragma once

#include <vector>

#include "platform/core/WorldEvent.h"
#include "platform/core/WorldService.h"
#include "platform/input/Finger.h"
#include "platform/input/TouchInterceptor.h"
#include "platform/math/Vec.h"

class World;

class TouchInput : public WorldService {
public:
    explicit TouchInput(World& world) : world_(world) {}

    // Named by class, as the game subscribes to them from any component; each world's service raises
    // them to the subscribers of its own world only.
    static inline WorldEvent<Finger&> OnFingerDown;
    static inline WorldEvent<Finger&> OnFingerUpdate;
    static inline WorldEvent<Finger&> OnFingerUp;

    // Raw input, queued and applied at the next input step. Screen pixels, (0, 0) at the lower left.
    void PressRaw(int pointerId, Vec2 screen);
    void MoveRaw(int pointerId, Vec2 screen);
    void ReleaseRaw(int pointerId, Vec2 screen);
    // A pointer that moves without pressing (a mouse); only interceptors see it, for highlights.
    void HoverRaw(Vec2 screen);

    // Presses are offered to interceptors in the order they were added; the first that takes one keeps
    // it. The service does not own them; one that goes away must remove itself first.
    void AddInterceptor(TouchInterceptor* interceptor);
    void RemoveInterceptor(TouchInterceptor* interceptor);

    // The fingers the game sees, in the order they went down.
    const std::vector<Finger>& Fingers() const { return fingers_; }

    void OnInput() override;

private:
    enum class RawKind { Press, Move, Release, Hover };
    struct RawInput {
        RawKind kind;
        int pointerId;
        Vec2 screen;
    };
    // A pointer an interceptor took; the interceptor reads null once it was removed, and the pointer
    // stays swallowed until it is released.
    struct TakenPointer {
        int pointerId;
        TouchInterceptor* interceptor;
    };

    void Apply(const RawInput& input);
    void Press(int pointerId, Vec2 screen);
    void Move(int pointerId, Vec2 screen);
    void Release(int pointerId, Vec2 screen);
    void RaiseEvents();
    // The finger of a pointer that is down and not yet lifted, or nullptr.
    Finger* PressedFinger(int pointerId);
    TakenPointer* Taken(int pointerId);
    int FreeIndex() const;

    World& world_;
    std::vector<RawInput> queue_;
    std::vector<RawInput> applying_;  // this frame's input, swapped out so handlers can queue more
    std::vector<Finger> fingers_;
    std::vector<TakenPointer> taken_;
    std::vector<TouchInterceptor*> interceptors_;
};
