// PictureOrder - lays the pictures that a level catalogue names first, in the order its levels first name
// them, so that the first levels' pictures share the atlas's first band (a web page packs that band and
// fetches the others after the start). The pictures it does not name follow in list order.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "tools/atlas/PictureList.h"

// The places in `pictures` in the order to lay them out. `catalogue` is {"levels": [{"correct": [WORD, ...],
// "incorrect": [WORD, ...]}, ...]}; a word names the picture of the same name. Throws ListError naming the
// file (and the level) when it cannot be read or a level's words are not lists of strings; a word with no
// picture of that name orders nothing.
std::vector<std::size_t> FirstUseOrder(const std::vector<PictureEntry>& pictures, const std::filesystem::path& catalogue);
