// Keyframe - one key of a FloatCurve: a time, the value there, and the slopes arriving and leaving.
#pragma once

#include "platform/core/Fields.h"

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope (value per unit of time) of the curve arriving at this key
    float outTangent = 0;  // slope of the curve leaving this key

    void Fields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
        v.Field("inTangent", inTangent);
        v.Field("outTangent", outTangent);
    }
};
