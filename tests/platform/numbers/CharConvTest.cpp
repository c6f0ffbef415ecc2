// CharConvTest - the printf-based float conversions give what the standard's give: expected texts on every
// build, and agreement with std::to_chars / std::from_chars wherever the standard library has them.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/BitCast.h"
#include "platform/numbers/CharConv.h"

namespace {

// Checks float-to-text and text-to-double conversion against fixed expected results, and against
// the standard library's own functions where the feature macro reports them. Shortest and Read
// turn the pointer-range calls into plain values for the tests. Written text must be the shortest
// that gives the same float back. Reading must report how far it got, and must leave its output
// alone when it fails, which Read makes visible by starting from a marker value.
std::string Shortest(float value) {
    char text[64];
    const auto [end, error] = FloatToCharsByPrintf(text, text + sizeof text, value);
    EXPECT_EQ(error, std::errc{}) << value;
    return std::string(text, end);
}

struct ReadResult {
    std::errc error;
    std::size_t used;
    double value;
};

// used is the distance from the start to the returned end pointer, so a row can tell a number
// followed by other text from one read in full.
ReadResult Read(const std::string& text) {
    double value = -7;  // what an error must leave untouched
    const auto [end, error] = FixedCharsToDoubleByStrtod(text.data(), text.data() + text.size(), value);
    return {error, static_cast<std::size_t>(end - text.data()), value};
}

TEST(FloatToChars, WritesTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The shorter of the fixed and exponent forms is expected: 1e+05 beats 100000, but 100 beats
    // 1e+02. Digits stop as soon as the float is unique, so the smallest subnormal, about 1.4e-45,
    // is written as 1e-45, while 123456792 needs all nine.
    const Case cases[] = {
        {0.1f, "0.1"},       {-0.0f, "-0"},       {1.5f, "1.5"},        {100.0f, "100"},
        {100000.0f, "1e+05"}, {1234567.0f, "1234567"}, {123456792.0f, "123456792"}, {3.4028235e38f, "3.4028235e+38"},
        {1e-7f, "1e-07"},    {0.00125f, "0.00125"}, {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << "value " << c.value;
    EXPECT_EQ(Shortest(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(FloatToChars, ReadsBackBitForBitAndRefusesAShortBuffer) {
    // Walks the bit patterns from the smallest subnormal to just below infinity (0x7F800000). The
    // stride gives about 1800 samples spread over the exponents with varied low bits.
    for (std::uint32_t bits = 0x00000001u; bits < 0x7F800000u; bits += 0x00123457u) {
        const float value = BitCast<float>(bits);
        EXPECT_EQ(BitCast<std::uint32_t>(std::strtof(Shortest(value).c_str(), nullptr)), bits) << Shortest(value);
    }
    // 0.125 needs five characters, so three must give an error and not a cut-off text.
    char text[3];
    EXPECT_EQ(FloatToCharsByPrintf(text, text + sizeof text, 0.125f).ec, std::errc::value_too_large);
}

TEST(FixedCharsToDouble, ReadsFixedNotationAndReportsTheRangeExactly) {
    // This is 1e-321, below the smallest normal double but above the smallest subnormal, so it
    // must be read and not reported as out of range.
    const std::string subnormal = "0." + std::string(320, '0') + "1";
    const std::string belowZero = "0." + std::string(400, '0') + "1";
    const std::string beyondMax = "1" + std::string(400, '0');
    // A true zero with as many digits as belowZero. The two both come to 0 as doubles, and only
    // the one with a nonzero digit is a range error.
    const std::string zeros = "0." + std::string(400, '0');
    struct Case {
        std::string text;
        std::errc error;
        std::size_t used;
        double value;
    };
    const std::vector<Case> cases = {
        {"0.1", std::errc{}, 3, 0.1},
        {"-12.5", std::errc{}, 5, -12.5},
        {"5.", std::errc{}, 2, 5},
        {".5", std::errc{}, 2, 0.5},
        {"1.5e3", std::errc{}, 3, 1.5},  // fixed notation stops before an exponent
        {"7x", std::errc{}, 1, 7},
        {subnormal, std::errc{}, subnormal.size(), 1e-321},
        {zeros, std::errc{}, zeros.size(), 0},
        {belowZero, std::errc::result_out_of_range, belowZero.size(), -7},
        {beyondMax, std::errc::result_out_of_range, beyondMax.size(), -7},
        {"", std::errc::invalid_argument, 0, -7},
        {"-", std::errc::invalid_argument, 0, -7},
        {".", std::errc::invalid_argument, 0, -7},
        {"+1", std::errc::invalid_argument, 0, -7},
        {"-Infinity", std::errc{}, 9, -std::numeric_limits<double>::infinity()},
        {"info", std::errc{}, 3, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        const ReadResult r = Read(c.text);
        const std::string shown = c.text.substr(0, 12);
        EXPECT_EQ(r.error, c.error) << shown;
        // For invalid input the end position is left unchecked, so the 0 in those rows has no
        // effect; the value must still be the untouched -7.
        if (r.error != std::errc::invalid_argument) {
            EXPECT_EQ(r.used, c.used) << shown;
        }
        // Infinity needs an exact comparison, because inf - inf is NaN and no tolerance accepts
        // that.
        if (std::isinf(c.value)) EXPECT_EQ(r.value, c.value) << shown;
        else EXPECT_NEAR(r.value, c.value, std::fabs(c.value) * 1e-12) << shown;

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        // Starts from the same -7 as Read, so the values also match when both calls fail and write
        // nothing.
        double standard = -7;
        const auto s = std::from_chars(c.text.data(), c.text.data() + c.text.size(), standard, std::chars_format::fixed);
        EXPECT_EQ(r.error, s.ec) << "std::from_chars disagrees on " << shown;
        if (s.ec != std::errc::invalid_argument) {
            EXPECT_EQ(r.used, static_cast<std::size_t>(s.ptr - c.text.data())) << shown;
        }
        EXPECT_EQ(r.value, standard) << shown;
#endif
    }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Asks for more than a round trip: two texts of equal length may read back as the same float with
// different digits, and this requires the same characters. The stride differs from the round-trip
// test's, so other floats are sampled.
TEST(FloatToChars, AgreesWithTheStandardLibrary) {
    for (std::uint32_t bits = 0x00000001u; bits < 0x7F800000u; bits += 0x000F4243u) {
        const float value = BitCast<float>(bits);
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        EXPECT_EQ(Shortest(value), std::string(text, end)) << "bits " << bits;
    }
}
#endif

}  // namespace
