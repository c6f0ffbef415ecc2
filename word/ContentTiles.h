// ContentTiles - the tile templates of a content folder found by their names, CartoonFont_A to
// CartoonFont_Z, each with a Letter on its root object: what `wordrun validate` compares a catalogue's
// letters with, before any scene chooses its own lettersSorted.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "word/CatalogueRules.h"

class AssetLoader;

class ContentTiles final : public TileSource {
public:
    explicit ContentTiles(AssetLoader& assets) : assets_(assets) {}

    // Each letter's template is loaded and checked once.
    std::optional<std::string> TileProblem(char upper) const override;

private:
    AssetLoader& assets_;
    mutable std::map<char, std::optional<std::string>> checked_;
};
