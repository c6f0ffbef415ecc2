// BuildManifest - a build: its name and its scene files in build-index order.
//
//   content/builds/NAME.json:  { "name": "puzzle", "scenes": ["scenes/puzzle/start.json", ...] }
#pragma once

#include <string>
#include <vector>

class AssetLoader;

struct BuildManifest {
    std::string name;
    std::string file;                 // where it was read from, for messages
    std::vector<std::string> scenes;  // content-relative paths, index = build index

    // Reads content/builds/<name>.json; throws ContentError.
    static BuildManifest Load(const AssetLoader& assets, const std::string& name);
};
