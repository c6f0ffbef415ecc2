// Consumer - shows the portions under its object one after another, one per second, then none for a
// second, and starts again with the first.
//
// The portions are the children of its object; with more than four children the first child is not a
// portion and is never shown or hidden. The portion active at start (the last one, if several) is the
// first on show. Without children there is nothing to cycle and it does nothing.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Consumer : public Component {
public:
    static constexpr float interval = 1;  // seconds between changes

    void OnStart() override;
    void OnUpdate() override;

    const std::vector<ObjectRef>& Portions() const { return portions_; }
    // The portion on show; equal to the number of portions during the empty step.
    int CurrentIndex() const { return currentIndex_; }

private:
    void Change();
    void SetShown(int index, bool shown);

    std::vector<ObjectRef> portions_;
    int currentIndex_ = 0;
    float lastChange_ = 0;  // game time of the last change, seconds
};
