// BigNumberTest - normal form, arithmetic beyond the range of a double, ordering, and the notation.
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/numbers/BigNumber.h"
#include "platform/numbers/NumberPrinters.h"

namespace {

// Checks a number held as coefficient x 1000^magnitude, normalised so that a nonzero coefficient
// has a size from 1 to below 1000. ExpectParts compares both halves and serves the construction,
// arithmetic and parsing tests, so results far outside a double's range can be checked without
// converting them. One table of values and texts drives both writing and reading. Results too
// large take the largest value with their sign, but text that is too large is refused.
struct Parts {
    double coefficient;
    int magnitude;
};

// The tolerance is relative, so an expected coefficient of 0 allows no error at all; the magnitude
// must match exactly.
void ExpectParts(const BigNumber& n, Parts expected, const std::string& what) {
    EXPECT_NEAR(n.Coefficient(), expected.coefficient, 1e-9 * std::fabs(expected.coefficient)) << what;
    EXPECT_EQ(n.Magnitude(), expected.magnitude) << what;
}

TEST(BigNumberForm, DoublesAreNormalisedAndComeBack) {
    struct Case {
        double value;
        Parts parts;
    };
    const Case cases[] = {
        {0, {0, 0}},           {999, {999, 0}},       {1000, {1, 1}},         {1500, {1.5, 1}},
        {2e6, {2, 2}},         {0.5, {500, -1}},      {0.001, {1, -1}},       {-1500, {-1.5, 1}},
        {-0.25, {-250, -1}},   {1e300, {1, 100}},     {1.7e308, {170, 102}},  {3e-300, {3, -100}},
    };
    for (const Case& c : cases) {
        const BigNumber n(c.value);
        ExpectParts(n, c.parts, std::to_string(c.value));
        EXPECT_NEAR(n.ToDouble(), c.value, 1e-12 * std::fabs(c.value)) << c.value;
    }
    const double smallest = std::numeric_limits<double>::denorm_min();
    // The smallest double is about 4.94 x 1000^-108, but 1000^-108 = 1e-324 is itself too small
    // for a double and rounds to 0. Multiplying by that power in one go would lose the value.
    EXPECT_EQ(BigNumber(smallest).ToDouble(), smallest);
    EXPECT_EQ(BigNumber(smallest).Magnitude(), -108);
}

// Coefficients may start on either side of the normal range: 0.002 x 1000^3 moves up to 2 x
// 1000^2, and 1500 moves down to 1.5 x 1000. Zero drops its magnitude, so it has a single form.
TEST(BigNumberForm, CoefficientAndMagnitudeAreNormalisedToo) {
    ExpectParts(BigNumber(1500, 0), {1.5, 1}, "1500 x 1000^0");
    ExpectParts(BigNumber(0.002, 3), {2, 2}, "0.002 x 1000^3");
    ExpectParts(BigNumber(-999999, -4), {-999.999, -3}, "-999999 x 1000^-4");
    ExpectParts(BigNumber(0, 7), {0, 0}, "zero with a magnitude");
}

TEST(BigNumberForm, ValuesItCannotHoldTakeTheNearestItCan) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(BigNumber(std::nan("")), BigNumber());
    EXPECT_EQ(BigNumber(inf), BigNumber::Largest());
    EXPECT_EQ(BigNumber(-inf), -BigNumber::Largest());
    EXPECT_EQ(BigNumber::Largest().Magnitude(), INT_MAX);
    EXPECT_EQ(BigNumber::Largest().ToDouble(), inf);
    EXPECT_EQ((-BigNumber(1, 200)).ToDouble(), -inf);
    EXPECT_EQ(BigNumber(1, -200).ToDouble(), 0.0);
    // The coefficient passes 1000 and would carry into a magnitude of INT_MAX + 1, which an int
    // cannot hold. The limit has to be noticed before the addition.
    EXPECT_EQ(BigNumber::Largest() * BigNumber(10), BigNumber::Largest()) << "saturates, does not wrap";
    // The magnitude would be INT_MIN - 1; at this end the result falls to zero.
    EXPECT_EQ(BigNumber(1, INT_MIN) / BigNumber(1, 1), BigNumber()) << "below the smallest magnitude is zero";
}

TEST(BigNumberArithmetic, WorksOnCoefficientAndMagnitude) {
    struct Case {
        const char* what;
        BigNumber result;
        Parts expected;
    };
    // Magnitudes are aligned before adding and renormalised after: 1.5b - 1b is 0.5 x 1000^2,
    // which becomes 500 x 1000. An addend 100 magnitudes lower is 300 decimal digits down, far
    // below a double's precision. Powers scale the magnitude as well, so (1.5e600)^2 is 2.25 x
    // 1000^400. The last row would need a magnitude of about 1e12, beyond INT_MAX, so it takes the
    // largest value.
    const Case cases[] = {
        {"600 + 500 carries", BigNumber(600) + BigNumber(500), {1.1, 1}},
        {"1e600 + 1e597", BigNumber(1, 200) + BigNumber(1, 199), {1.001, 200}},
        {"a far smaller addend is lost", BigNumber(1, 200) + BigNumber(1, 100), {1, 200}},
        {"adding to zero", BigNumber() + BigNumber(5, 50), {5, 50}},
        {"1a - 2a", BigNumber(1, 1) - BigNumber(2, 1), {-1, 1}},
        {"1.5b - 1b borrows", BigNumber(1.5, 2) - BigNumber(1, 2), {500, 1}},
        {"x - x", BigNumber(3.7, 400) - BigNumber(3.7, 400), {0, 0}},
        {"multiply adds magnitudes", BigNumber(5, 200) * BigNumber(4, 300), {20, 500}},
        {"multiply with signs", BigNumber(-2, 3) * BigNumber(-600, 1), {1.2, 5}},
        {"divide subtracts magnitudes", BigNumber(5, 200) / BigNumber(4, 300), {1.25, -100}},
        {"divide by zero", BigNumber(-3) / BigNumber(), {-BigNumber::Largest().Coefficient(), INT_MAX}},
        {"zero by zero", BigNumber() / BigNumber(), {0, 0}},
        {"10^1.5 in a double", BigNumber(10).Pow(1.5), {31.6227766016838, 0}},
        {"(1e300)^2 beyond a double", BigNumber(1, 100).Pow(2), {1, 200}},
        {"(1.5e600)^2", BigNumber(1.5, 200).Pow(2), {2.25, 400}},
        {"(4e600)^0.5", BigNumber(4, 200).Pow(0.5), {2, 100}},
        {"(1e600)^-1", BigNumber(1, 200).Pow(-1), {1, -200}},
        {"(-2)^3", BigNumber(-2).Pow(3), {-8, 0}},
        {"(-2)^2", BigNumber(-2).Pow(2), {4, 0}},
        {"(-2)^0.5 has no real value", BigNumber(-2).Pow(0.5), {0, 0}},
        {"x^0", BigNumber(7, 9).Pow(0), {1, 0}},
        {"0^2", BigNumber().Pow(2), {0, 0}},
        {"0^-1", BigNumber().Pow(-1), {BigNumber::Largest().Coefficient(), INT_MAX}},
        {"beyond the largest magnitude", BigNumber(10, 1000).Pow(1e9), {BigNumber::Largest().Coefficient(), INT_MAX}},
    };
    for (const Case& c : cases) ExpectParts(c.result, c.expected, c.what);
}

TEST(BigNumberOrder, FollowsTheValue) {
    // Comparing magnitudes first is not enough. 0.5 is held as 500 x 1000^-1, yet must come after
    // zero, whose magnitude is 0; and among negatives the larger magnitude comes first, as with -1
    // x 1000^5 before -999.
    const std::vector<BigNumber> ascending = {
        -BigNumber::Largest(), BigNumber(-1, 5), BigNumber(-999), BigNumber(-1), BigNumber(-0.5), BigNumber(),
        BigNumber(0.5),        BigNumber(1),     BigNumber(999),  BigNumber(1000), BigNumber(1, 5),
        BigNumber(2, 5),       BigNumber::Largest(),
    };
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        EXPECT_EQ(ascending[i], ascending[i]);
        // Every later element is compared and not just the neighbour, so the order is also shown
        // to hold across signs and large gaps.
        for (std::size_t j = i + 1; j < ascending.size(); ++j) {
            EXPECT_LT(ascending[i], ascending[j]) << ascending[i].ToString() << " < " << ascending[j].ToString();
            EXPECT_GT(ascending[j], ascending[i]);
            EXPECT_NE(ascending[i], ascending[j]);
        }
    }
}

struct TextCase {
    BigNumber value;
    const char* text;
};

// The suffix counts letters from a = 1 with no zero digit: z is 26, aa is 26 + 1 = 27, zz is 26 x
// 26 + 26 = 702 and aaa is 703. Rounding to two decimals can carry, so 999.996 prints as 1.00a,
// but the largest value has no next suffix and stays at 999.99. A negative value that rounds to
// zero loses its minus sign.
const TextCase kTexts[] = {
    {BigNumber(), "0.00"},
    {BigNumber(999), "999.00"},
    {BigNumber(12.25), "12.25"},
    {BigNumber(0.5), "0.50"},
    {BigNumber(-0.001), "0.00"},
    {BigNumber(1500), "1.50a"},
    {BigNumber(2e6), "2.00b"},
    {BigNumber(-1500), "-1.50a"},
    {BigNumber(-3.25e9), "-3.25c"},
    {BigNumber(999.996), "1.00a"},
    {BigNumber(999999), "1.00b"},
    {BigNumber(1, 26), "1.00z"},
    {BigNumber(1, 27), "1.00aa"},
    {BigNumber(1, 28), "1.00ab"},
    {BigNumber(1, 52), "1.00az"},
    {BigNumber(1, 53), "1.00ba"},
    {BigNumber(7.5, 702), "7.50zz"},
    {BigNumber(1, 703), "1.00aaa"},
    {BigNumber::Largest(), "999.99fxshrxw"},
};

TEST(BigNumberText, IsAlphabeticNotation) {
    for (const TextCase& c : kTexts) EXPECT_EQ(c.value.ToString(), c.text);
}

TEST(BigNumberText, ReadsItsOwnTextBack) {
    for (const TextCase& c : kTexts) {
        const auto parsed = BigNumber::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        // Texts are compared, not values, since two decimals do not keep everything: 999.996 is
        // written as 1.00a and reads back as 1000.
        EXPECT_EQ(parsed->ToString(), c.text);
    }
    // Coefficients with two decimals come back exactly.
    for (const BigNumber& n : {BigNumber(1500), BigNumber(-3.25e9), BigNumber(1.5, 400), BigNumber(-7.25, 100000),
                               BigNumber(0.25), BigNumber(99.5, 20)}) {
        const auto parsed = BigNumber::Parse(n.ToString());
        ASSERT_TRUE(parsed) << n.ToString();
        EXPECT_EQ(*parsed, n) << n.ToString();
    }
}

TEST(BigNumberText, AcceptsLooserNumbersOfTheSameForm) {
    struct Case {
        const char* text;
        Parts parts;
    };
    // Input need not be in normal form: 1500a is 1500 x 1000, which becomes 1.5 x 1000^2. Decimals
    // may be missing, leading zeros are dropped, and the last row reaches the highest magnitude
    // that can be held.
    const Case cases[] = {
        {"1.5a", {1.5, 1}}, {"1500", {1.5, 1}}, {"1500a", {1.5, 2}}, {"0.25", {250, -1}},
        {"-7zz", {-7, 702}}, {"007.50", {7.5, 0}}, {"-0", {0, 0}},  {"1fxshrxw", {1, INT_MAX}},
    };
    for (const Case& c : cases) {
        const auto parsed = BigNumber::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        ExpectParts(*parsed, c.parts, c.text);
    }
}

TEST(BigNumberText, RefusesAnythingElse) {
    const std::string tooLong = "1" + std::string(400, '0');
    // The last three rows lie just past the top or well beyond it. 1fxshrxx is one suffix after
    // INT_MAX, and 1000fxshrxw has a valid suffix but would carry into the next magnitude when
    // normalised. Reading refuses these where arithmetic would take the largest value.
    for (const std::string text : {"", "-", "a", ".5", "5.", "1.2.3", "1e5", " 1", "1 ", "1.5A", "+1", "1,500",
                                   "nan", "inf", "1.5a1", "--1", "1-", "1fxshrxx", "1zzzzzzz", "1000fxshrxw"}) {
        EXPECT_FALSE(BigNumber::Parse(text)) << '"' << text << '"';
    }
    EXPECT_FALSE(BigNumber::Parse(tooLong)) << "beyond the range of the coefficient's double";
    // Forty letters would overflow a 64-bit count too, so the limit has to be checked while the
    // letters are being read.
    EXPECT_FALSE(BigNumber::Parse("1" + std::string(40, 'z'))) << "letters far beyond any magnitude";
}

}  // namespace
