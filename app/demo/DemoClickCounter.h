// DemoClickCounter - counts the clicks of the demo's button (its operation "Count" is bound in the scene
// file), shows "Clicks: N" on a label, logs "DEMO: clicks N", and answers each click with a short tone
// and a haptic pattern, going through all four patterns in turn.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/ui/Label.h"

class DemoClickCounter : public Component {
public:
    Ref<Label> label;  // shows the count

    void Fields(FieldVisitor& v) override { v.Field("label", label, {.tooltip = "Label that shows the count"}); }
    void OnCreate() override;
    void Count();
    int Clicks() const { return clicks_; }

private:
    void Show();

    int clicks_ = 0;
    std::shared_ptr<const AudioClip> tone_;
};
