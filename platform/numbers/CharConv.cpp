// CharConv - the standard library's conversions where it has them; printf-style conversions checked for
// a round trip where it does not.
#include "platform/numbers/CharConv.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

// libstdc++ announces its floating-point conversions with this macro; libc++ 14 has neither.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define WORDRUN_STD_FLOAT_CHARCONV 1
#else
#define WORDRUN_STD_FLOAT_CHARCONV 0
#endif

namespace {

std::to_chars_result Copy(const std::string& text, char* first, char* last) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// The shortest digits of `value` (positive, finite) that read back as it: "d.ddde±XX" with the fewest
// digits, split into its digits and its decimal exponent.
void ShortestDigits(float value, std::string& digits, int& exponent) {
    char text[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    const char* e = std::strchr(text, 'e');
    digits.clear();
    for (const char* c = text; c < e; ++c)
        if (*c != '.') digits += *c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = std::atoi(e + 1);
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

// Digits beyond the shortest ones are zeros, except in a whole number, which is written out exactly
// (as printf's %.0f writes it).
std::string Fixed(float value, const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    if (exponent + 1 >= count) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        return whole;
    }
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

// Case-insensitive: does [p, last) begin with `word`?
bool StartsWith(const char* p, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - p) < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
    return true;
}

// "inf", "infinity", "nan" and "nan(letters, digits, _)" at p, as from_chars reads them: the end of the
// word, or null.
const char* SpecialValue(const char* p, const char* last, bool negative, double& value) {
    if (StartsWith(p, last, "inf")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return p + (StartsWith(p, last, "infinity") ? 8 : 3);
    }
    if (!StartsWith(p, last, "nan")) return nullptr;
    value = negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
    const char* end = p + 3;
    if (end < last && *end == '(') {
        const char* q = end + 1;
        while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
        if (q < last && *q == ')') end = q + 1;
    }
    return end;
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, float value) {
#if WORDRUN_STD_FLOAT_CHARCONV
    return std::to_chars(first, last, value);
#else
    return FloatToCharsByPrintf(first, last, value);
#endif
}

std::from_chars_result FixedCharsToDouble(const char* first, const char* last, double& value) {
#if WORDRUN_STD_FLOAT_CHARCONV
    return std::from_chars(first, last, value, std::chars_format::fixed);
#else
    return FixedCharsToDoubleByStrtod(first, last, value);
#endif
}

std::to_chars_result FloatToCharsByPrintf(char* first, char* last, float value) {
    if (std::isnan(value)) return Copy(std::signbit(value) ? "-nan" : "nan", first, last);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return Copy(sign + "inf", first, last);
    if (value == 0) return Copy(sign + "0", first, last);
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    // The shorter form wins; a tie goes to the fixed one.
    const std::string fixed = Fixed(std::fabs(value), digits, exponent);
    const std::string scientific = Scientific(digits, exponent);
    return Copy(sign + (scientific.size() < fixed.size() ? scientific : fixed), first, last);
}

std::from_chars_result FixedCharsToDoubleByStrtod(const char* first, const char* last, double& value) {
    const auto isDigit = [&](const char* p) { return p < last && *p >= '0' && *p <= '9'; };
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    if (const char* end = SpecialValue(p, last, negative, value)) return {end, std::errc{}};
    const char* digitsStart = p;
    bool nonzero = false;
    while (isDigit(p)) nonzero |= *p++ != '0';
    bool any = p > digitsStart;
    if (p < last && *p == '.' && (any || isDigit(p + 1))) {
        ++p;
        const char* fraction = p;
        while (isDigit(p)) nonzero |= *p++ != '0';
        any = any || p > fraction;
    }
    if (!any) return {first, std::errc::invalid_argument};
    // strtod reads the C locale's decimal point, the only one this program sets.
    const std::string text(first, p);
    const double parsed = std::strtod(text.c_str(), nullptr);
    if (std::isinf(parsed) || (parsed == 0 && nonzero)) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc{}};
}
