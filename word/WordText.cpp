// WordText - ASCII case conversion, independent of the C locale.
#include "word/WordText.h"

// Shifts a letter by the fixed gap between the ASCII cases, so 'c' (99) becomes 'C' (99 - 97 + 65
// = 67); the string overloads do this on a copy.
char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    // The reference makes the change land in out.
    for (char& c : out) c = ToUpperAscii(c);
    return out;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}
