// BigNumber - a large number as a double coefficient and an int magnitude: coefficient x 1000^magnitude.
// Reaches far beyond the range of a double; written and parsed in alphabetic notation ("1.50a", "2.00b").
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

class FieldVisitor;

// Always normalised: zero is (0, 0); otherwise 1 <= |coefficient| < 1000. Magnitudes below zero hold
// values under 1 (0.5 is 500 x 1000^-1).
//
// Values this type cannot hold take the nearest one it can: a NaN is zero, an infinity (or a result
// beyond the largest magnitude) is the largest number of its sign, a result below the smallest magnitude
// is zero. A number never turns into something that would break the arithmetic or the game.
class BigNumber {
public:
    BigNumber() = default;
    explicit BigNumber(double value);
    // Any coefficient and magnitude; the result is normalised (1500 x 1000^0 becomes 1.5 x 1000^1).
    BigNumber(double coefficient, int magnitude);

    // The largest number held: just under 1000 x 1000^INT_MAX (its negation is the smallest).
    static BigNumber Largest();

    double Coefficient() const { return coefficient_; }
    int Magnitude() const { return magnitude_; }
    bool IsZero() const { return coefficient_ == 0; }
    // The plain value as a double: infinity (of the sign) when it is beyond the range of a double.
    double ToDouble() const;

    BigNumber operator-() const;
    friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
    // Dividing by zero gives the largest number of the dividend's sign; zero divided by zero is zero.
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b);
    BigNumber& operator+=(const BigNumber& b) { return *this = *this + b; }
    BigNumber& operator-=(const BigNumber& b) { return *this = *this - b; }
    BigNumber& operator*=(const BigNumber& b) { return *this = *this * b; }
    BigNumber& operator/=(const BigNumber& b) { return *this = *this / b; }

    // This number raised to `exponent`. Anything to the power 0 is 1; a negative number to a power that
    // is not a whole number has no real result and gives zero.
    BigNumber Pow(double exponent) const;

    friend bool operator==(const BigNumber& a, const BigNumber& b) = default;
    friend std::weak_ordering operator<=>(const BigNumber& a, const BigNumber& b);

    // Alphabetic notation, the coefficient rounded to two decimals:
    //   below 1000 the plain number: "0.00", "0.50", "999.00", "-12.25";
    //   from 1000 on the coefficient and the magnitude's letters: 1 -> "a", ..., 26 -> "z", then
    //   27 -> "aa", 28 -> "ab", ..., 702 -> "zz", 703 -> "aaa" (spreadsheet-column counting):
    //   1500 -> "1.50a", 2000000 -> "2.00b", -3.2e9 -> "-3.20c".
    // A coefficient that rounds up to 1000 moves to the next magnitude (999999 -> "1.00b").
    std::string ToString() const;
    // Reads the notation of ToString back: an optional '-', digits with an optional '.' and digits, and
    // optional lower-case letters ("1.5a", "12", "0.25", "-7.00zz"). Anything else (spaces, exponents,
    // capitals, letters beyond the largest magnitude, empty text) is refused with nullopt.
    static std::optional<BigNumber> Parse(std::string_view text);

    // Settings form, a record: { "coefficient": 1.5, "magnitude": 2 }; what is read is normalised.
    void Fields(FieldVisitor& v);

private:
    // The normalised form of coefficient x 1000^magnitude, saturating beyond the int magnitudes.
    static BigNumber Normalised(double coefficient, long long magnitude);

    double coefficient_ = 0;
    int magnitude_ = 0;
};
