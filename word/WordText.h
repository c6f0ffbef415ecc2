// WordText - case conversion of word and tile letters. Only the letters A to Z change case: tiles exist
// for those letters alone, and the catalogue refuses words with any other character.
#pragma once

#include <string>
#include <string_view>

char ToUpperAscii(char c);
char ToLowerAscii(char c);
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);

// A word as messages show it: "cat".
inline std::string Quoted(const std::string& word) { return "\"" + word + "\""; }
