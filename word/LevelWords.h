// LevelWords - one level of the puzzle: its hint, the words that win it, the listed words that lose it,
// the share of free grid cells filled with decoy letters, and why each wrong word is wrong. Authored in the level catalogue.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "word/Word.h"

struct LevelWords {
    std::string levelHint;             // shown while the level is played
    std::vector<Word> correctWords;    // at least one; the catalogue refuses a level without
    std::vector<Word> incorrectWords;  // may be empty
    float difficulty = 0;              // 0..1
    // Why a listed wrong word is wrong, one short line by the word in lower case (may be missing).
    std::map<std::string, std::string> reasons;
};
