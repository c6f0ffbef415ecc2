// WebHaptics - each pattern as a vibration in milliseconds (on, off, on...), short for the impacts.
#include "app/web/WebHaptics.h"

#include <emscripten.h>

namespace {
EM_JS(void, wordrun_vibrate, (int a, int b, int c), {
    if (!navigator.vibrate) return;
    try {
        navigator.vibrate(b > 0 ? [a, b, c] : [a]);
    } catch (e) {
    }
});
}  // namespace

void WebHaptics::Play(HapticKind kind) {
    cues_.Play(kind);
    switch (kind) {
        case HapticKind::LightImpact: wordrun_vibrate(10, 0, 0); break;
        case HapticKind::MediumImpact: wordrun_vibrate(20, 0, 0); break;
        case HapticKind::Success: wordrun_vibrate(30, 60, 30); break;
        case HapticKind::Failure: wordrun_vibrate(60, 80, 60); break;
    }
}
