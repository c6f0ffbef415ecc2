// LevelCatalogue - the ordered list of puzzle levels, read from one JSON file that a level author edits.
//
// Asset kind "levels": the asset "puzzle/levels" is the file content/puzzle/levels.json:
//
//   { "levels": [
//       { "hint": "It says meow", "correct": ["cat"], "incorrect": ["dog"], "difficulty": 0.1 },
//       ...
//   ] }
//
// "hint" and "correct" are required; "incorrect" (default []) and "difficulty" (0..1, default 0) may be
// left out. Words are the letters a to z only, written in any case. Each word's object is the template
// "words/<word in lower case>" and its sound the clip "words/<word in lower case>"; both must exist.
// CatalogueReader reads this format and CatalogueRules holds the rules beyond it (a level's letters
// must fit the 4 by 4 grid, no word twice, ...). Loading refuses the file at its first problem, naming
// the file, the level (counted from 1) and the field: "puzzle/levels.json: level 7: correct[0]: ...";
// `wordrun validate` runs the same reader and rules and lists every problem.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "word/LevelWords.h"

class AssetLoader;

class LevelCatalogue {
public:
    static constexpr const char* kAssetKind = "levels";

    LevelCatalogue() = default;
    LevelCatalogue(std::string file, std::vector<LevelWords> levels) : file_(std::move(file)), levels_(std::move(levels)) {}

    // Reads a parsed catalogue; `file` names it in messages. Loads each word's template and clip through
    // `loader`. Throws ContentError.
    static LevelCatalogue Parse(const nlohmann::json& j, const std::string& file, AssetLoader& loader);
    // The asset kind's loader: reads content/NAME.json. Throws ContentError.
    static std::shared_ptr<const void> LoadAsset(AssetLoader& loader, const std::string& name);

    // The file it came from, for messages.
    const std::string& File() const { return file_; }
    const std::vector<LevelWords>& Levels() const { return levels_; }
    int Count() const { return static_cast<int>(levels_.size()); }

    // Letter sets (bit i: a tile for 'A' + i) that every level was found to fit, so that a scene load
    // with the same tiles (or more) need not check the whole catalogue again. The catalogue itself never
    // changes once loaded; only this note grows.
    bool KnownToFit(std::uint32_t letters) const;
    void NoteFits(std::uint32_t letters) const;

private:
    std::string file_;
    std::vector<LevelWords> levels_;
    mutable std::vector<std::uint32_t> fitting_;
};
