// Utf8 - decodes UTF-8 text into code points, refusing malformed, overlong and surrogate sequences.
#include "tools/atlas/Utf8.h"

#include <cstddef>

// Decodes one sequence per turn of the loop: the lead byte fixes the length, the first bits and
// the smallest legal value, each following byte adds six bits, and the finished value is checked
// before it is stored. One bad sequence discards the whole result. Empty text gives an empty
// vector, not std::nullopt.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codePoints;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        char32_t smallest = 0;  // below this the sequence is overlong
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1Fu;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0Fu;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07u;
            smallest = 0x10000;
        } else {
            // A continuation byte in lead position (0x80 to 0xBF) ends here, as does 0xF8 and
            // above.
            return std::nullopt;
        }
        // This keeps the reads in the loop below inside `text` when the last sequence is cut
        // short.
        if (i + static_cast<std::size_t>(length) > text.size()) {
            return std::nullopt;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // For E2 9D A4 the value goes from 0x2 to 0x9D to 0x2764.
            value = (value << 6) | (next & 0x3Fu);
        }
        // C0 80 decodes to 0, below its smallest value 0x80, and F4 90 80 80 to 0x110000, above
        // the last code point; both are refused.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        codePoints.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return codePoints;
}
