// FloatCurve - Hermite evaluation between the keys around a time, clamped to the end keys.
#include "platform/numbers/FloatCurve.h"

#include <algorithm>

#include "platform/numbers/NumberText.h"

namespace {
std::string Shown(float f) { return NumberText(f); }
}  // namespace

float FloatCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // The first key after `time` (never the first key, and there is one: the last); the segment runs
    // from the key before it. A linear walk, as curves hold a handful of keys and may be out of order.
    const auto next = std::find_if(keys.begin(), keys.end(), [time](const Keyframe& k) { return k.time > time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (!(dt > 0)) return k0.value;  // keys out of order: no segment to follow

    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they scale with the segment's length.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

std::optional<std::string> FloatCurve::KeyProblem() const {
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (!(keys[i].time > keys[i - 1].time))
            return "key " + std::to_string(i) + " (time " + Shown(keys[i].time) + ") does not come after key " +
                   std::to_string(i - 1) + " (time " + Shown(keys[i - 1].time) +
                   "); keys need strictly increasing times";
    return std::nullopt;
}
