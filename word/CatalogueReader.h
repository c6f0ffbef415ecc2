// CatalogueReader - reads the level catalogue's JSON into level records and reports every fault of its
// format: the file's shape, unknown keys, a level's hint, word lists and difficulty, each word's letters,
// and (given an asset loader) each word's object template and clip, which it attaches to the word.
//
//   { "levels": [
//       { "hint": "It says meow", "correct": ["cat"], "incorrect": ["dog"], "difficulty": 0.1 },
//       ...
//   ] }
//
// Reading goes on after each report, so that a sink which keeps every problem sees them all: a level
// that is not a record reads as an empty level, and a word that cannot be read keeps its place in its
// list as a Word without a name (IsReadable), so that later messages still count words as authored.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "word/CatalogueReport.h"
#include "word/LevelWords.h"

class AssetLoader;

std::vector<LevelWords> ReadCatalogue(const nlohmann::json& j, CatalogueReport& report, AssetLoader* assets);

// Whether the reader could read the word (rules skip the others; their fault is reported already).
inline bool IsReadable(const Word& word) { return !word.name.empty(); }
