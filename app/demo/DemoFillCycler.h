// DemoFillCycler - fills the image on its object up and down again, over and over: the demo's fill bar.
#pragma once

#include "platform/core/Component.h"

class DemoFillCycler : public Component {
public:
    float periodSeconds = 4;  // one rise and fall
    float minFill = 0.1f;     // the fill never drops below this, so the bar always shows

    void Fields(FieldVisitor& v) override {
        v.Field("periodSeconds", periodSeconds, {.hasRange = true, .rangeMin = 0.1f, .rangeMax = 3600});
        v.Field("minFill", minFill, {.hasRange = true, .rangeMin = 0, .rangeMax = 1});
    }
    void OnUpdate() override;

    // The fill `seconds` into the cycle: minFill at the start, 1 halfway, minFill again at the end.
    static float FillAt(float seconds, float periodSeconds, float minFill);

private:
    float elapsed_ = 0;  // game time since the first frame
};
