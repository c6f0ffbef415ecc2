// Utf8 - reads the code points of UTF-8 text; a broken sequence reads as U+FFFD and reading goes on.
#pragma once

#include <string>
#include <string_view>

// The code points of `text`, in order.
std::u32string DecodeUtf8(std::string_view text);
