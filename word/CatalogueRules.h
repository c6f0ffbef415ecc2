// CatalogueRules - what a level catalogue must keep beyond its format, as a table of rules that run on
// every level: no word listed twice, letters that fit the grid, a tile for every letter, a word object
// that shows a listed picture. Loading a catalogue and `wordrun validate` run the same table.
//
// Adding a rule: write a function that looks at catalogue.levels[level] (and its neighbours if the rule
// is about the order of levels), reports through `report` and returns; then list it in the table in
// CatalogueRules.cpp, saying whether loading enforces it or only `validate` does (advice to authors that
// a playable catalogue may ignore). A rule must not stop at its first problem and must skip words that
// !IsReadable (their fault is reported already). Rules that need an absent input of CatalogueContext skip.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "word/CatalogueReport.h"
#include "word/LevelWords.h"

// The tile templates that letters are compared with: the scene's lettersSorted when a scene loads, the
// content's CartoonFont_ templates when the content is validated.
class TileSource {
public:
    virtual ~TileSource() = default;
    // Why the letter `upper` (A to Z) has no usable tile; nothing when it has one.
    virtual std::optional<std::string> TileProblem(char upper) const = 0;
};

// A level's measured difficulty beside the measures of the levels before it, so that a rule about the
// catalogue's order looks back in constant time.
struct DifficultySoFar {
    bool measured = false;     // the level has a correct word, and so a measure
    float score = 0;           // its measure
    float peak = 0;            // the hardest measure before it (0: none) ...
    std::size_t hardest = 0;   // ... and the first level with that measure
    float previous = -1;       // the measure of the last measured level before it (-1: none)
};

// What the rules see: the levels as read, and the inputs that some rules need.
struct CatalogueContext {
    const std::vector<LevelWords>& levels;
    const TileSource* tiles = nullptr;                   // every letter needs a tile
    const std::vector<std::string>* pictures = nullptr;  // pictures a word's object may show
    bool validating = false;                             // run the rules that only validate enforces too
    // One entry per level; CheckCatalogueRules measures them when the caller leaves this out.
    const std::vector<DifficultySoFar>* difficulty = nullptr;
};

// The measures of `levels`, each with those of the levels before it.
std::vector<DifficultySoFar> MeasureDifficulties(const std::vector<LevelWords>& levels);

struct CatalogueRule {
    enum class Enforced { OnLoad, OnValidate };

    const char* name;  // what the rule asks for, in a few words
    Enforced enforced;
    void (*check)(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report);
};

// Every rule, in the order they run on each level.
std::span<const CatalogueRule> CatalogueRules();

// Runs the rules on every level, level by level: those enforced on load, and with `validating` all.
void CheckCatalogueRules(const CatalogueContext& catalogue, CatalogueReport& report);

// Calls `visit` with each readable word of the level, correct words first, and the field that names it.
void ForEachWord(const LevelWords& level, const std::function<void(const Word& word, const std::string& field)>& visit);
