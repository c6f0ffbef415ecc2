// SequenceRunner - keeps the world's running frame sequences and resumes them once per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/FrameSequence.h"
#include "platform/core/Handle.h"

class Time;

class SequenceRunner {
public:
    explicit SequenceRunner(const Time& time) : time_(time) {}

    // Runs `sequence` up to its first wait inside this call; it belongs to `owner`.
    SequenceHandle Start(Ref<Component> owner, FrameSequence sequence);
    // Stops one sequence; stopping one that ended already does nothing.
    void Stop(SequenceHandle handle);
    // Stops every sequence that `owner` started.
    void StopAll(const Component* owner);
    // Whether the sequence is still running (started, not ended, not stopped).
    bool IsRunning(SequenceHandle handle) const;
    // Whether ResumeDue, called now, would resume the sequence (running, and its wait over).
    bool ResumesNow(SequenceHandle handle) const;

    // Resumes the sequences whose wait is over. Sequences started during this call wait for a later frame.
    void ResumeDue();
    // Frees the frames of stopped and finished sequences; never called while one is running.
    void Collect();
    std::size_t RunningCount() const;

    double Now() const;
    std::int64_t Frame() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> owner;
        const Component* ownerPtr = nullptr;
        FrameSequence sequence;
        bool stopped = false;
    };
    void Run(Entry& e);
    // Whether the entry's wait is over in `frame` at game time `now` (it suspended in an earlier frame).
    static bool Due(const Entry& e, std::int64_t frame, double now);

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while a sequence runs: frames are then never freed
};
