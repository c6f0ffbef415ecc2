// Analytics - the analytics service: local only, it sends nothing anywhere. Initialising it marks the
// start of a play session in the trace ("analytics"); it is initialised once per world, that is once
// per start of the game, and a later call is refused with one log line.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/WorldService.h"

class Analytics : public WorldService {
public:
    struct InitializeCall {
        std::int64_t frame = 0;
        bool accepted = false;  // false for a call after the first
        bool operator==(const InitializeCall&) const = default;
    };

    explicit Analytics(World& world) : world_(world) {}

    // Starts the service; returns false, changing nothing, when it had already started.
    bool Initialize();
    bool IsInitialized() const { return initialized_; }
    const std::vector<InitializeCall>& Calls() const { return calls_; }

private:
    World& world_;
    bool initialized_ = false;
    std::vector<InitializeCall> calls_;
};
