// HomeScreenPlayer - opens a mode from the home screen as a player does: it waits for the home screen,
// taps the mode's big button through the interface layer and waits until the mode's build has started.
#pragma once

#include <functional>
#include <string>

#include "app/bot/ScriptedPlayer.h"

class World;

class HomeScreenPlayer : public ScriptedPlayer {
public:
    // The longest wait for the home screen, and then for the mode, in frames.
    static constexpr int kMaxWaitFrames = 10 * 60;

    // `step` advances the world by one frame.
    HomeScreenPlayer(World& world, std::function<void()> step) : ScriptedPlayer(world, std::move(step)) {}

    // Taps the button that opens `build` (a mode the home screen names); false with Problem() set when
    // there is no home screen, no button for that build, or the build does not start.
    bool OpenMode(const std::string& build);
};
