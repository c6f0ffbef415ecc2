// Utf8 - a strict decoder: overlong forms, surrogates and values past U+10FFFF count as broken.
#include "render/Utf8.h"

namespace {
// Decodes in one pass: the lead byte gives the sequence length and the smallest value allowed for
// it, each continuation byte adds six bits, and a final check keeps the value or puts U+FFFD in
// its place.
constexpr char32_t kReplacement = 0xFFFD;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0, minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1Fu, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0Fu, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07u, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        for (; j < text.size() && j <= i + static_cast<std::size_t>(extra); ++j) {
            const auto next = static_cast<unsigned char>(text[j]);
            if ((next & 0xC0) != 0x80) break;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        const bool complete = j == i + 1 + static_cast<std::size_t>(extra);
        // The bytes C0 80 decode to 0, below the minimum 0x80 for two bytes, so the pair becomes
        // one U+FFFD.
        const bool valid = complete && cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(valid ? cp : kReplacement);
        // A byte that broke the sequence is read again as a lead: E2 41 gives U+FFFD, then 'A'.
        i = j;
    }
    return out;
}
