// Utf8 - decodes UTF-8 text into code points, refusing malformed, overlong and surrogate sequences.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Variation selector 16: the code point before it is to be shown as a colour emoji.
inline constexpr char32_t kEmojiPresentation = 0xFE0F;

// The code points of `text`, or nothing when `text` is not well-formed UTF-8.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text);
