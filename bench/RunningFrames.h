// RunningFrames - the set-up the run-frame benchmarks share: a run level started by a touch, the runner
// moving, and frames stepped with an untimed restart before the level's first platform ends.
#pragma once

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Session.h"
#include "platform/input/ScriptedTouch.h"

class World;

class RunningFrames {
public:
    // The run build at its start scene; Ready() says whether that worked, Error() why not.
    RunningFrames();

    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    World& GetWorld() { return run_.GetWorld(); }

    // Loads `level`, lets `prepare` add to it (false: it could not), then touches the screen's centre to
    // start; true when the runner is playing.
    bool Start(int level, const std::function<bool(World&)>& prepare = {});
    // Steps one frame per iteration of `state`; every 60 frames, untimed, starts `level` again the same way.
    void StepFrames(benchmark::State& state, int level, const std::function<bool(World&)>& prepare = {});

private:
    Session run_;
    ScriptedTouch finger_;
    std::string error_;
};
