// CaseName - readable, stable names for value-parameterised cases.
#include "support/CaseName.h"

#include <cctype>

// Builds the name in one pass, where wordStart remembers that the next letter or digit opens a
// run: "no_file" becomes "NoFile".
std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (char c : text) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return name.empty() ? "Case" : name;
}
