// CharConv - the floating-point parts of <charconv> that the web toolchain's libc++ lacks, with the
// standard's results: the shortest text that reads back as the same float, and a fixed-format double
// read that reports a value beyond the double's range as out of range.
#pragma once

#include <charconv>

// std::to_chars(first, last, value): the shortest form, fixed or scientific, that reads back exactly.
std::to_chars_result FloatToChars(char* first, char* last, float value);
// std::from_chars(first, last, value, std::chars_format::fixed): [-]digits[.digits]; on an error the
// value is left as it was. A nonzero text that rounds to infinity or to zero is out of range.
std::from_chars_result FixedCharsToDouble(const char* first, const char* last, double& value);

// The same conversions made of printf and strtod, which every C library has: what the two functions above
// use where the standard library lacks its own (tests check both agree where it has them).
std::to_chars_result FloatToCharsByPrintf(char* first, char* last, float value);
std::from_chars_result FixedCharsToDoubleByStrtod(const char* first, const char* last, double& value);
