// Monkey - random play to shake out crashes: up to three fingers pressing anywhere, on buttons and on
// letter tiles, dragging through tiles and across the screen, with random frame times and hitches.
//
// It checks nothing itself; it is run under the sanitizers, where a crash, a leak or undefined
// behaviour ends the run. Its own generator is seeded apart from the game's, so the same seed gives the
// same session, frame for frame.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "platform/input/ScriptedTouch.h"

class World;

class Monkey {
public:
    struct Counts {
        std::int64_t frames = 0;
        std::int64_t presses = 0;       // every finger-down
        std::int64_t buttonPresses = 0;  // of those, on an interactable button
        std::int64_t tilePresses = 0;    // of those, on a letter tile
        std::int64_t hitches = 0;        // frames of a quarter second or more
        double seconds = 0;              // real time played
    };

    Monkey(World& world, std::uint64_t seed);

    // One frame of random input, then one world step of a random frame time.
    void Frame();
    // Lifts every finger and steps once, so the game sees the touches end.
    void LiftAll();
    const Counts& Played() const { return counts_; }

private:
    static constexpr int kFingers = 3;

    float FrameTime();
    void Press(ScriptedTouch& finger);
    void Move(ScriptedTouch& finger);
    // A random point of the screen, or of a random interactable button or tile when one is there.
    bool PickButton(Vec2& at);
    bool PickTile(Vec2& at);
    Vec2 AnyPoint();
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    World& world_;
    std::mt19937_64 random_;
    std::array<ScriptedTouch, kFingers> fingers_;
    Counts counts_;
};
