// NumberText - %g through snprintf.
#include "platform/numbers/NumberText.h"

#include <cstdio>

// Formats on the stack with snprintf; a failed conversion yields an empty string.
std::string NumberText(double value) {
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%g", value);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}
