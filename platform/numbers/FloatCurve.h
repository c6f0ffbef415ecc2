// FloatCurve - an authored curve of floats: keyframes joined by cubic Hermite segments.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/numbers/Keyframe.h"

// Between two keys k0 and k1 the curve is the cubic Hermite segment from k0's value, leaving with k0's
// outTangent, to k1's value, arriving with k1's inTangent. Before the first key it holds the first
// key's value, after the last key the last key's value; a curve with one key is flat, an empty curve is 0.
//
// In content files: { "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 1 }, ... ] },
// keys in strictly increasing time.
struct FloatCurve {
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;

    // What is wrong with the keys for evaluation (times not strictly increasing), or nullopt. A curve
    // with such keys still evaluates without failing, segment by segment as the keys stand.
    std::optional<std::string> KeyProblem() const;

    void Fields(FieldVisitor& v) { v.Field("keys", keys); }
};
