// PlainJson - a quick reader for the JSON that content files hold: ASCII text, short numbers, no
// surrogate escapes, within the content limits. Anything else (a syntax error, a byte above 127, a
// number that needs care, a limit reached) it leaves to the careful reader, which also words the error.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

// Reads `text` into `out` and returns true when all of it is plain JSON; the tree is then the one the
// careful reader makes of it (same kinds of number, a key met twice keeps its last value). Returns
// false otherwise, with `out` in no particular state.
bool ReadPlainJson(std::string_view text, nlohmann::json& out);
