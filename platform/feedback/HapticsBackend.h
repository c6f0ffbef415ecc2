// HapticsBackend - where the Haptics service sends patterns: a recorder by default, the device's
// vibration in a front-end that has one.
#pragma once

#include "platform/feedback/HapticKind.h"

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticKind kind) = 0;
};
