// PuzzleHelp - the help buttons of the puzzle: a hint that reveals the shortest correct word one letter
// more each time (the letters so far in a label, the tile of the newest one pulsing), and a shuffle that
// lays the level's tiles on one another's cells. Both are free; each waits coolDownSeconds of real time
// after it was used, and neither acts while a chain is held or a word is resolved.
//
// The buttons call its operations "Hint" and "Shuffle". It reads WordManager::Instance and
// RopeLinker::Instance of its world. Traced: "puzzle_hint" {letters, revealed} and "puzzle_shuffle"
// {tiles}.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Label;

class PuzzleHelp : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    float coolDownSeconds = 1.5f;  // real seconds after a use before the same help acts again
    Ref<Label> hintLabel;          // shows the revealed letters, "C A _" (optional)
    ObjectRef hintBox;             // shown once a hint was given (optional)

    void Fields(FieldVisitor& v) override;

    // Reveals one more letter of the shortest correct word (up to all of it) and pulses a free tile with
    // that letter; nothing while cooling down or busy.
    void Hint();
    // Gives the level's tiles one another's places at random, none keeping its own; nothing while
    // cooling down or busy.
    void Shuffle();

    int Revealed() const { return revealed; }
    // The hinted word's letters with a space between, those not revealed yet as "_" ("C A _"); empty
    // before the first hint.
    std::string HintText() const;

private:
    // Whether the tiles may be touched now: a level is laid out, no chain is held, no word is resolved.
    bool Idle() const;
    bool Ready(double lastUse) const;
    // The shortest correct word (the first listed among equals), empty without one.
    std::string HintedWord() const;

    int revealed = 0;
    double lastHint = -1e9;
    double lastShuffle = -1e9;
};
