// SequenceRunner - starting, resuming and stopping frame sequences.
#include "platform/core/SequenceRunner.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace {
// Game time is a sum of frame times; a wait of exactly N seconds must not miss its frame by rounding.
constexpr double kWakeTolerance = 1e-7;
}  // namespace

// Leaves on the promise what Due tests later: the kind of wait and the frame it began in, 0 when
// no runner is set.
void NextFrame::await_suspend(FrameSequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = SequenceWait::Frame;
    p.suspendedFrame = p.runner ? p.runner->Frame() : 0;
}

void WaitSeconds::await_suspend(FrameSequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = SequenceWait::Seconds;
    p.suspendedFrame = p.runner ? p.runner->Frame() : 0;
    // An absolute game time: a 0.5 s wait begun at 2.0 ends at 2.5. Zero or negative seconds still
    // wait for a later frame, since Due checks the frame first.
    p.wakeTime = (p.runner ? p.runner->Now() : 0) + static_cast<double>(seconds);
}

double SequenceRunner::Now() const { return time_.GameTime(); }
std::int64_t SequenceRunner::Frame() const { return time_.FrameCount(); }

SequenceHandle SequenceRunner::Start(Ref<Component> owner, FrameSequence sequence) {
    if (!sequence.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->ownerPtr = owner.Get();
    entry->owner = std::move(owner);
    entry->sequence = std::move(sequence);
    // Set before Run, because the first wait reads the clock through it.
    entry->sequence.Promise().runner = this;
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    // A nested Start may grow entries_, but each Entry is on the heap, so `raw` stays valid.
    Run(*raw);
    return SequenceHandle{raw->id};
}

void SequenceRunner::Run(Entry& e) {
    ++depth_;
    e.sequence.Promise().wait = SequenceWait::None;
    e.sequence.Resume();
    --depth_;
    // Rethrown only after depth_ is back down, so Collect can free the stopped entry later.
    if (auto error = e.sequence.Promise().error) {
        e.stopped = true;
        std::rethrow_exception(error);
    }
}

// Only marks the entry, so a sequence may stop itself while it runs; Collect removes it.
void SequenceRunner::Stop(SequenceHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) e->stopped = true;
}

void SequenceRunner::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->ownerPtr == owner) e->stopped = true;
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    for (const auto& e : entries_)
        if (e->id == handle.id) return !e->stopped && !e->sequence.Done() && e->owner.IsAlive();
    return false;
}

bool SequenceRunner::Due(const Entry& e, std::int64_t frame, double now) {
    const auto& p = e.sequence.Promise();
    // Suspended in frame 7, it is due in frame 8 at the earliest.
    if (p.suspendedFrame >= frame) return false;
    // With wakeTime 2.5, a clock at 2.49999995 already counts as due.
    return p.wait == SequenceWait::Frame || (p.wait == SequenceWait::Seconds && now + kWakeTolerance >= p.wakeTime);
}

bool SequenceRunner::ResumesNow(SequenceHandle handle) const {
    for (const auto& e : entries_)
        if (e->id == handle.id)
            return !e->stopped && !e->sequence.Done() && e->owner.IsAlive() && Due(*e, Frame(), Now());
    return false;
}

void SequenceRunner::ResumeDue() {
    const std::int64_t frame = Frame();
    const double now = Now();
    // Entries started while resuming are appended; they are not due before a later frame.
    const std::size_t count = entries_.size();
    // By index, since a resumed sequence may call Start and reallocate entries_.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.sequence.Done()) continue;
        if (!e.owner.IsAlive()) {
            e.stopped = true;
            continue;
        }
        if (Due(e, frame, now)) Run(*entries_[i]);
    }
}

void SequenceRunner::Collect() {
    // Erasing here could destroy the sequence that is running; marked entries stay for a later
    // call.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        return e->stopped || e->sequence.Done() || !e->owner.IsAlive();
    });
}

// Ended entries remain until Collect, so the size of entries_ would count too many.
std::size_t SequenceRunner::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->stopped && !e->sequence.Done() && e->owner.IsAlive();
    }));
}
