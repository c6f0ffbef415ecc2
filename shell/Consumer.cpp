// Consumer - finding the portions and the change step.
#include "shell/Consumer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
// Above this many children, the first child is not a portion.
constexpr std::size_t kMaxChildrenAllPortions = 4;
}  // namespace

void Consumer::OnStart() {
    const SceneObject& object = Object();
    const std::size_t children = object.ChildCount();
    // With five children `first` is 1, so portion 0 is child 1 and the list holds four portions;
    // with four children `first` is 0 and portion 0 is child 0.
    const std::size_t first = children > kMaxChildrenAllPortions ? 1 : 0;
    portions_.clear();
    for (std::size_t k = 0; k + first < children; ++k) {
        SceneObject* child = object.Child(k + first);
        // A null child still takes a place, as an empty reference, so that indexes into portions_
        // keep matching `k`.
        portions_.push_back(child ? child->Handle() : ObjectRef());
        if (child && child->ActiveInHierarchy()) currentIndex_ = static_cast<int>(k);
    }
}

void Consumer::OnUpdate() {
    if (portions_.empty()) return;
    const double now = GetWorld().GetTime().GameTime();
    if (now - lastChange_ > interval) {
        Change();
        // Storing the current time, not the old time plus the interval, gives one change after a
        // long frame instead of a burst of catch-up changes.
        lastChange_ = static_cast<float>(now);
    }
}

void Consumer::Change() {
    const int count = static_cast<int>(portions_.size());
    // The index runs one past the last portion for the empty step. With three portions, index 2 is
    // hidden and becomes 3, which shows nothing; the next call makes it 4, which wraps to 0.
    if (currentIndex_ != count) SetShown(currentIndex_, false);
    ++currentIndex_;
    if (currentIndex_ > count) {
        currentIndex_ = 0;
        SetShown(0, true);
    } else if (currentIndex_ < count) {
        SetShown(currentIndex_, true);
    }
}

void Consumer::SetShown(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(portions_.size())) return;
    if (SceneObject* portion = portions_[static_cast<std::size_t>(index)].Get()) portion->SetActive(shown);
}
