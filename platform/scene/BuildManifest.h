// BuildManifest - a build: its name and its scene files in build-index order.
//
//   content/builds/NAME.json:  { "name": "puzzle", "scenes": ["scenes/puzzle/start.json", ...],
//                                "saveScope": "puzzle" }
// saveScope (optional) gives the build its own namespace of the save; without it the build reads and
// writes the whole save, shared with every other build.
#pragma once

#include <string>
#include <vector>

class AssetLoader;

struct BuildManifest {
    std::string name;
    std::string file;                 // where it was read from, for messages
    std::vector<std::string> scenes;  // content-relative paths, index = build index
    std::string saveScope;            // the build's namespace of the save; empty: the whole save

    // Reads content/builds/<name>.json; throws ContentError.
    static BuildManifest Load(const AssetLoader& assets, const std::string& name);
};
