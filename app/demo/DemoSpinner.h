// DemoSpinner - turns its object steadily; the demo build's sign of life.
#pragma once

#include "platform/core/Component.h"

class DemoSpinner : public Component {
public:
    Vec3 axis = Vec3::Up();
    float degreesPerSecond = 90;

    void Fields(FieldVisitor& v) override {
        v.Field("axis", axis);
        v.Field("degreesPerSecond", degreesPerSecond);
    }
    void OnUpdate() override;
};
