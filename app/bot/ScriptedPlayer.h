// ScriptedPlayer - what every scripted player shares: one finger fed through TouchInput, the world
// stepped one frame at a time through the function it is given, waits bounded in frames, the problem
// that ended a try, and taps on a shown panel's buttons through the interface layer.
//
// A bounded wait means a broken level ends as a failure, never as a hang.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/input/ScriptedTouch.h"

class World;

class ScriptedPlayer {
public:
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Why the last try failed (empty after a success).
    const std::string& Problem() const { return problem_; }
    std::int64_t FramesStepped() const { return frames_; }

protected:
    // `step` advances the world by one frame.
    ScriptedPlayer(World& world, std::function<void()> step);
    ~ScriptedPlayer() = default;

    // One frame, counted.
    void Step();
    // Records `problem`, lifts a held finger (one frame, so the game sees it) and returns false.
    bool Fail(std::string problem);
    // Steps until `done` holds; false when it still does not after `limit` frames.
    bool WaitUntil(const std::function<bool()>& done, int limit);
    // Taps the interactable button that calls `operation` on whichever of `panels` shows: a press and a
    // release, one frame each. False with Problem() set when no shown panel has one.
    bool TapPanelButton(const std::vector<const ObjectRef*>& panels, const std::string& operation);
    bool TapPanelButton(std::initializer_list<const ObjectRef*> panels, const std::string& operation) {
        return TapPanelButton(std::vector<const ObjectRef*>(panels), operation);
    }

    // Whether a panel object is alive and active in the hierarchy.
    static bool IsShown(const ObjectRef& panel);

    World& world_;
    ScriptedTouch finger_;
    std::string problem_;
    std::int64_t frames_ = 0;

private:
    std::function<void()> step_;
};
