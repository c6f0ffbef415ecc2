// FrameSequence - a routine that runs over several frames, written as a coroutine.
//
//     FrameSequence Blink(ObjectRef lamp) {
//         while (lamp) { lamp->SetActive(!lamp->ActiveSelf()); co_await WaitSeconds{0.5f}; }
//     }
//     StartSequence(Blink(lamp));   // runs up to the first wait inside this call
//
// A sequence belongs to the component that started it (Component::StartSequence) and stops when that
// component is destroyed. `co_await NextFrame{}` resumes it in the next frame after the per-frame calls;
// `co_await WaitSeconds{n}` resumes it in the first frame at which n scaled seconds or more have passed.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

class SequenceRunner;

enum class SequenceWait { None, Frame, Seconds };

class FrameSequence {
public:
    struct promise_type {
        SequenceWait wait = SequenceWait::None;
        double wakeTime = 0;             // game time at which a seconds-wait ends
        std::int64_t suspendedFrame = 0;  // frame in which it last suspended; it resumes in a later one
        const SequenceRunner* runner = nullptr;
        std::exception_ptr error;

        FrameSequence get_return_object() { return FrameSequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    FrameSequence() = default;
    FrameSequence(FrameSequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    FrameSequence& operator=(FrameSequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    FrameSequence(const FrameSequence&) = delete;
    FrameSequence& operator=(const FrameSequence&) = delete;
    ~FrameSequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    promise_type& Promise() const { return handle_.promise(); }
    void Resume() { handle_.resume(); }

private:
    explicit FrameSequence(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names one running sequence, so that it can be stopped. Zero names none.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameSequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until `seconds` of scaled game time have passed.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameSequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
