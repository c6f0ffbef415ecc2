// Haptics - the world's haptic feedback: every pattern is traced ("haptic") and handed to the backend.
#pragma once

#include <memory>

#include "platform/core/WorldService.h"
#include "platform/feedback/HapticKind.h"
#include "platform/feedback/HapticsBackend.h"
#include "platform/feedback/RecordingHaptics.h"

class Haptics : public WorldService {
public:
    explicit Haptics(World& world) : world_(world), backend_(std::make_unique<RecordingHaptics>()) {}

    // Traces the pattern and plays it, unless the player switched vibration off (then it is traced
    // with "off" and not played, so neither the motor nor the window's edge glow shows it).
    void Play(HapticKind kind);
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    void SetBackend(std::unique_ptr<HapticsBackend> backend);
    HapticsBackend& Backend() { return *backend_; }
    // The recording backend while it is the one in use (the default), else nullptr.
    const RecordingHaptics* Recording() const { return dynamic_cast<const RecordingHaptics*>(backend_.get()); }

private:
    World& world_;
    std::unique_ptr<HapticsBackend> backend_;
    bool enabled_ = true;
};
