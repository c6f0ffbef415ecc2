// Envelope - the loudness of a note over its length: a linear attack, then an exponential decay.
#pragma once

struct Envelope {
    double attack = 0.005;  // seconds from silence to full
    double decay = 0.1;     // seconds for the level to fall to 1/e after the attack
    double length = 0.3;    // seconds; the note is silent from here on
    double release = 0.01;  // seconds of linear fade before `length`, so every note ends at zero

    // The level in [0, 1] at `time` seconds from the note's start.
    double LevelAt(double time) const;
};
