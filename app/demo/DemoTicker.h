// DemoTicker - logs a tick at a fixed interval with a frame sequence, counts the ticks in the store and
// can hand over to another scene of the build after a while.
#pragma once

#include "platform/core/Component.h"

class DemoTicker : public Component {
public:
    static constexpr const char* TICKS_KEY = "DEMO_TICKS";

    float interval = 1;      // seconds between ticks
    int nextScene = -1;      // build index to load after switchAfter seconds; -1 for none
    float switchAfter = 0;

    void Fields(FieldVisitor& v) override {
        v.Field("interval", interval, {.tooltip = "Seconds between ticks", .hasRange = true, .rangeMin = 0.01f, .rangeMax = 3600});
        v.Field("nextScene", nextScene);
        v.Field("switchAfter", switchAfter);
    }
    void OnStart() override;

private:
    FrameSequence Tick();
    FrameSequence SwitchLater();
};
