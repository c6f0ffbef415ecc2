// NumberTextTest - numbers in messages read exactly as a stream's default output of the same float.
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/numbers/NumberText.h"

namespace {

// Compares NumberText by exact string equality with a fresh default-formatted stream for each
// float, then with fixed literals and the two accepted spellings of NaN.
TEST(NumberText, MatchesAStreamsDefaultOutput) {
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.25f, -0.5f, 1.5e-7f, 3.14159265f, 123456.0f, 1234567.0f,
                            1e6f, -2.5e10f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    // Default stream formatting keeps six significant digits, so 123456 prints whole, 1234567
    // becomes 1.23457e+06 and negative zero keeps its sign as -0.
    for (const float value : values) {
        std::ostringstream stream;
        stream << value;
        EXPECT_EQ(NumberText(value), stream.str()) << "the float " << value;
    }
    EXPECT_EQ(NumberText(-1.0f), "-1");
    EXPECT_EQ(NumberText(0.1f), "0.1");
    EXPECT_EQ(NumberText(1e6), "1e+06");
}

TEST(NumberText, NotANumberIsSpelledOut) {
    const std::string text = NumberText(std::nan(""));
    // Whether a NaN prints with a sign depends on the platform's library.
    EXPECT_TRUE(text == "nan" || text == "-nan") << text;
}

}  // namespace
