// TouchInput - the raw input queue, interceptors, and the per-frame finger events.
#include "platform/input/TouchInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"

namespace {
std::string PointerText(int pointerId) { return "TOUCH: pointer " + std::to_string(pointerId); }
}  // namespace

// --- Raw input --------------------------------------------------------------------------------------

void TouchInput::PressRaw(int pointerId, Vec2 screen) { queue_.push_back({RawKind::Press, pointerId, screen}); }
void TouchInput::MoveRaw(int pointerId, Vec2 screen) { queue_.push_back({RawKind::Move, pointerId, screen}); }
void TouchInput::ReleaseRaw(int pointerId, Vec2 screen) { queue_.push_back({RawKind::Release, pointerId, screen}); }
void TouchInput::HoverRaw(Vec2 screen) { queue_.push_back({RawKind::Hover, 0, screen}); }

void TouchInput::AddInterceptor(TouchInterceptor* interceptor) {
    if (interceptor && std::find(interceptors_.begin(), interceptors_.end(), interceptor) == interceptors_.end())
        interceptors_.push_back(interceptor);
}

void TouchInput::RemoveInterceptor(TouchInterceptor* interceptor) {
    std::erase(interceptors_, interceptor);
    for (TakenPointer& t : taken_)
        if (t.interceptor == interceptor) t.interceptor = nullptr;
}

// --- Frame ------------------------------------------------------------------------------------------

void TouchInput::OnInput() {
    if (queue_.empty() && fingers_.empty()) return;
    const float dt = world_.GetTime().UnscaledDeltaTime();
    for (Finger& f : fingers_) f.age_ += dt;

    applying_.swap(queue_);
    for (const RawInput& input : applying_) Apply(input);
    applying_.clear();

    // Fingers held when the game paused wait, and end or go on when it resumes.
    if (!world_.IsPaused()) RaiseEvents();
}

void TouchInput::Apply(const RawInput& input) {
    if (!std::isfinite(input.screen.x) || !std::isfinite(input.screen.y)) {
        std::string who = input.kind == RawKind::Hover ? std::string("TOUCH: hover") : PointerText(input.pointerId);
        world_.Log().Write(who + " sent a screen point that is not a number; ignored");
        return;
    }
    switch (input.kind) {
        case RawKind::Press: Press(input.pointerId, input.screen); break;
        case RawKind::Move: Move(input.pointerId, input.screen); break;
        case RawKind::Release: Release(input.pointerId, input.screen); break;
        case RawKind::Hover:
            for (std::size_t i = 0; i < interceptors_.size(); ++i) interceptors_[i]->Hover(input.screen);
            break;
    }
}

void TouchInput::Press(int pointerId, Vec2 screen) {
    if (PressedFinger(pointerId) || Taken(pointerId)) {
        // A front-end that missed a release; keeping the one finger is safer than inventing a second.
        world_.Log().Write(PointerText(pointerId) + " pressed while already down; taken as a move");
        Move(pointerId, screen);
        return;
    }
    // Index loop: an interceptor may add or remove interceptors while it is asked.
    for (std::size_t i = 0; i < interceptors_.size(); ++i) {
        TouchInterceptor* interceptor = interceptors_[i];
        if (interceptor->TakeFinger(pointerId, screen)) {
            taken_.push_back({pointerId, interceptor});
            return;
        }
    }
    // A paused game takes no touches but the interface's; the finger counts as taken by no one, so
    // its moves and release are dropped too.
    if (world_.IsPaused()) {
        taken_.push_back({pointerId, nullptr});
        return;
    }
    fingers_.push_back(Finger(world_, FreeIndex(), pointerId, screen));
}

void TouchInput::Move(int pointerId, Vec2 screen) {
    if (TakenPointer* t = Taken(pointerId)) {
        if (t->interceptor) t->interceptor->MoveTakenFinger(pointerId, screen);
    } else if (Finger* f = PressedFinger(pointerId)) {
        f->screen_ = screen;
    }
    // A move of a pointer that is not down (a mouse between clicks) has nothing to drag.
}

void TouchInput::Release(int pointerId, Vec2 screen) {
    if (TakenPointer* t = Taken(pointerId)) {
        TouchInterceptor* interceptor = t->interceptor;
        std::erase_if(taken_, [pointerId](const TakenPointer& p) { return p.pointerId == pointerId; });
        if (interceptor) interceptor->ReleaseTakenFinger(pointerId, screen);
    } else if (Finger* f = PressedFinger(pointerId)) {
        f->screen_ = screen;
        f->released_ = true;
    }
}

void TouchInput::RaiseEvents() {
    Trace& trace = world_.GetTrace();
    // Looked up once per frame, not per finger: the world's lists stay in place while they are raised.
    const Event<Finger&>& down = OnFingerDown.In(world_);
    const Event<Finger&>& update = OnFingerUpdate.In(world_);
    const Event<Finger&>& up = OnFingerUp.In(world_);
    for (Finger& f : fingers_) {
        if (!f.isNew_) continue;
        f.isNew_ = false;
        if (trace.Enabled())
            trace.Emit("touch_down", {{"id", f.index_}, {"x", f.screen_.x}, {"y", f.screen_.y}});
        down.Raise(f);
    }
    for (Finger& f : fingers_) {
        // Once per frame in which a held finger travelled, so that a trace shows the path of a drag.
        if (trace.Enabled() && !f.released_ && f.screen_ != f.lastScreen_)
            trace.Emit("touch_move", {{"id", f.index_}, {"x", f.screen_.x}, {"y", f.screen_.y}});
        update.Raise(f);
    }
    for (Finger& f : fingers_) {
        if (!f.released_) continue;
        if (trace.Enabled()) trace.Emit("touch_up", {{"id", f.index_}, {"x", f.screen_.x}, {"y", f.screen_.y}});
        up.Raise(f);
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.released_; });
    for (Finger& f : fingers_) f.lastScreen_ = f.screen_;
}

// --- Helpers ----------------------------------------------------------------------------------------

Finger* TouchInput::PressedFinger(int pointerId) {
    for (Finger& f : fingers_)
        if (f.pointerId_ == pointerId && !f.released_) return &f;
    return nullptr;
}

TouchInput::TakenPointer* TouchInput::Taken(int pointerId) {
    for (TakenPointer& t : taken_)
        if (t.pointerId == pointerId) return &t;
    return nullptr;
}

int TouchInput::FreeIndex() const {
    for (int index = 0;; ++index)
        if (std::none_of(fingers_.begin(), fingers_.end(), [index](const Finger& f) { return f.index_ == index; }))
            return index;
}
