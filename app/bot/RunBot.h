// RunBot - plays run levels the way a player does: a touch starts the level, finger drags through
// TouchInput steer the runner along the level's racing line, and the panels' buttons go on or restart.
//
// The racing line is an object named "RacingLine" in the level whose children are the waypoints in
// order; the game itself ignores it. A waypoint whose name starts with "Edge" stands on a narrow bridge:
// off its side the runner falls. On a level with a CourseSteer the bot slides the runner with short
// sideways drags, one per change of side, and counts them; otherwise it turns the runner with a held
// finger. Every wait is bounded, so a broken level fails, never hangs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/bot/ScriptedPlayer.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

class CourseSteer;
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
    // How far the course's target side may be from the racing line's before the bot drags, in units,
    // and how many frames one sideways drag takes.
    static constexpr float kSlideTolerance = 0.05f;
    static constexpr int kDragFrames = 4;

    // How a level is to end before it is played to the finish. Edge falls at the level's first narrow
    // bridge and plays to win where there is none; NoSteer only touches to start and takes any ending.
    enum class Ending { Win, Trap, Edge, NoSteer };

    struct LevelReport {
        int number = 0;           // the level as its controller counts it
        std::string lostBy;       // "trap" or "edge" when a loss came first, else empty
        bool passed = false;
        std::string problem;      // why it did not pass
        std::int64_t frames = 0;  // frames from the level's runner to the next level's request
        int climbs = 0;
        int jumps = 0;
        int drags = 0;            // sideways drags of the run that finished the level
        std::string endedBy;      // "finish", "trap" or "fall": how the last run ended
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
    // One frame of sliding toward `side` of the course: starts a short drag when the course's target
    // side is off, and goes on with one under way.
    void SlideToward(const CourseSteer& course, float side);
    bool PressPanelButton(const std::string& operation);

    ObjectRef runner_;
    int climbs_ = 0, jumps_ = 0, trapHits_ = 0, drags_ = 0;
    bool finished_ = false;
    std::string endedBy_;  // how the last run ended: "finish", "trap" or "fall"
    std::string lostBy_;   // how the last run was lost as asked: "trap", "edge", or empty
    int dragFramesLeft_ = 0;  // frames of the drag under way still to move the finger
    float dragStep_ = 0;      // pixels the finger moves in each of them
};
