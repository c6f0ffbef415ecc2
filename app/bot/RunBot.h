// RunBot - plays run levels the way a player does: a touch starts the level, finger drags through
// TouchInput steer the runner along the level's racing line, and the panels' buttons go on or restart.
//
// The racing line is an object named "RacingLine" in the level whose children are the waypoints in
// order; the game itself ignores it. Every wait is bounded, so a broken level fails, never hangs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/bot/ScriptedPlayer.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

class Movement;
class SceneObject;
class World;

class RunBot : public ScriptedPlayer {
public:
    // The longest wait for a level to load or for a panel, and the longest run of one level, in frames.
    static constexpr int kMaxWaitFrames = 60 * 10;
    static constexpr int kMaxRunFrames = 60 * 120;
    // The most the bot turns the runner in one frame, in degrees.
    static constexpr float kMaxTurnPerFrame = 4;

    // How a level is to end before it is played to the finish.
    enum class Ending { Win, Trap, Edge };

    struct LevelReport {
        int number = 0;           // the level as its controller counts it
        std::string lostBy;       // "trap" or "edge" when a loss came first, else empty
        bool passed = false;
        std::string problem;      // why it did not pass
        std::int64_t frames = 0;  // frames from the level's runner to the next level's request
        int climbs = 0;
        int jumps = 0;
    };

    // `step` advances the world by one frame.
    RunBot(World& world, std::function<void()> step);
    ~RunBot();
    RunBot(const RunBot&) = delete;
    RunBot& operator=(const RunBot&) = delete;

    // Plays the level that is loading; with an ending other than Win, loses that way first, checks
    // the lose panel and presses its restart button.
    LevelReport PlayLevel(Ending first);
    // The number of level scenes of the build (the controller's lastLevel), 0 without a controller.
    int LastLevel() const;

private:
    // Waits for a runner newer than the one played last.
    bool WaitForRunner();
    // Touches the screen to start, then steers until a panel shows; true when the level ended as `ending` says.
    bool Run(Ending ending);
    // One frame of steering toward `target` with the held finger.
    void SteerToward(Vec3 target);
    bool PressPanelButton(const std::string& operation);

    ObjectRef runner_;
    int climbs_ = 0, jumps_ = 0, trapHits_ = 0;
};
