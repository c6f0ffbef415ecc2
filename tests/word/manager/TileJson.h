// TileJson - the template text of a letter tile as the puzzle's content writes one: a Letter with its
// rope (loop, line and the two tie points either side), for the puzzle tests in code and on disk.
#pragma once

#include <string>

#include "word/WordManager.h"

// The template "CartoonFont_<letter>" (letter upper case).
inline std::string TileJson(char letter) {
    const std::string name = std::string(WordManager::OBJ_PREFIX) + letter;
    return R"({
        "name": ")" + name + R"(",
        "components": [ { "type": "Letter", "originalScale": [1, 1, 1], "hintScale": [2, 2, 2] } ],
        "children": [ {
            "name": "Rope",
            "components": [ { "type": "Rope", "RopeLoop": "Rope/Loop", "RopeLine": "Rope/Line",
                              "PointLeft": "Rope/Left", "PointRight": "Rope/Right" } ],
            "children": [ { "name": "Loop" }, { "name": "Line" },
                          { "name": "Left", "position": [-0.3, 0, 0] },
                          { "name": "Right", "position": [0.3, 0, 0] } ]
        } ]
    })";
}
