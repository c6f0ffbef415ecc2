// BigNumber - normalisation, arithmetic on coefficient and magnitude, and the alphabetic notation.
#include "platform/numbers/BigNumber.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/core/Fields.h"
#include "platform/numbers/CharConv.h"

namespace {

constexpr int kLetters = 26;
// A double reaches 1.8e308 (1000^102.75) and its smallest step is 4.9e-324 (1000^-108): magnitudes
// beyond these limits are infinity or zero as plain values.
constexpr long long kPlainMagnitudeMax = 103;
constexpr long long kPlainMagnitudeMin = -110;
// 1000^6 is past the 16 digits of a double: a smaller addend that many magnitudes down is lost anyway.
constexpr long long kAddMagnitudeGap = 7;

// c x 1000^k by powers of ten of at most 300, so no factor overflows on the way. Dividing by an exact
// power of ten keeps small cases exact (2000000 / 10^6 is exactly 2).
double ScaleByThousands(double c, long long k) {
    while (k > 0 && std::isfinite(c) && c != 0) {
        const long long step = k > 100 ? 100 : k;
        c *= std::pow(10.0, static_cast<double>(3 * step));
        k -= step;
    }
    while (k < 0 && c != 0) {
        const long long step = -k > 100 ? 100 : -k;
        c /= std::pow(10.0, static_cast<double>(3 * step));
        k += step;
    }
    return c;
}

struct Parts {
    double coefficient;
    long long magnitude;
};

// The normal form of a finite, non-zero coefficient, with a magnitude that may exceed an int.
Parts Normalise(double c, long long m) {
    const long long k = static_cast<long long>(std::floor(std::log10(std::fabs(c)) / 3));
    c = ScaleByThousands(c, -k);
    m += k;
    // log10 may land one step off near the boundaries.
    while (std::fabs(c) >= 1000) {
        c /= 1000;
        ++m;
    }
    while (std::fabs(c) < 1) {
        c *= 1000;
        --m;
    }
    return {c, m};
}

bool IsWhole(double d) { return std::floor(d) == d; }

// Spreadsheet-column letters: 1 -> "a", 26 -> "z", 27 -> "aa".
std::string Letters(long long n) {
    std::string out;
    while (n > 0) {
        --n;
        out.insert(out.begin(), static_cast<char>('a' + n % kLetters));
        n /= kLetters;
    }
    return out;
}

// "12.34" from a count of hundredths.
std::string Hundredths(bool negative, long long cents) {
    std::string digits = std::to_string(cents % 100);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return (negative ? "-" : "") + std::to_string(cents / 100) + "." + digits;
}

}  // namespace

BigNumber::BigNumber(double value) : BigNumber(Normalised(value, 0)) {}

BigNumber::BigNumber(double coefficient, int magnitude) : BigNumber(Normalised(coefficient, magnitude)) {}

BigNumber BigNumber::Largest() {
    BigNumber n;
    n.coefficient_ = std::nextafter(1000.0, 0.0);
    n.magnitude_ = INT_MAX;
    return n;
}

BigNumber BigNumber::Normalised(double coefficient, long long magnitude) {
    if (std::isnan(coefficient) || coefficient == 0) return {};
    if (std::isinf(coefficient)) return coefficient > 0 ? Largest() : -Largest();
    const Parts p = Normalise(coefficient, magnitude);
    if (p.magnitude > INT_MAX) return p.coefficient > 0 ? Largest() : -Largest();
    if (p.magnitude < INT_MIN) return {};
    BigNumber n;
    n.coefficient_ = p.coefficient;
    n.magnitude_ = static_cast<int>(p.magnitude);
    return n;
}

double BigNumber::ToDouble() const {
    if (IsZero()) return 0;
    if (magnitude_ >= kPlainMagnitudeMax) return coefficient_ > 0 ? HUGE_VAL : -HUGE_VAL;
    if (magnitude_ <= kPlainMagnitudeMin) return coefficient_ > 0 ? 0.0 : -0.0;
    return ScaleByThousands(coefficient_, magnitude_);
}

BigNumber BigNumber::operator-() const {
    BigNumber n = *this;
    if (!IsZero()) n.coefficient_ = -n.coefficient_;
    return n;
}

BigNumber operator+(const BigNumber& a, const BigNumber& b) {
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    const BigNumber& big = a.magnitude_ >= b.magnitude_ ? a : b;
    const BigNumber& small = a.magnitude_ >= b.magnitude_ ? b : a;
    const long long gap = static_cast<long long>(big.magnitude_) - small.magnitude_;
    if (gap > kAddMagnitudeGap) return big;
    return BigNumber::Normalised(big.coefficient_ + ScaleByThousands(small.coefficient_, -gap), big.magnitude_);
}

BigNumber operator-(const BigNumber& a, const BigNumber& b) { return a + -b; }

BigNumber operator*(const BigNumber& a, const BigNumber& b) {
    return BigNumber::Normalised(a.coefficient_ * b.coefficient_, static_cast<long long>(a.magnitude_) + b.magnitude_);
}

BigNumber operator/(const BigNumber& a, const BigNumber& b) {
    if (b.IsZero()) {
        if (a.IsZero()) return {};
        return a.coefficient_ > 0 ? BigNumber::Largest() : -BigNumber::Largest();
    }
    return BigNumber::Normalised(a.coefficient_ / b.coefficient_, static_cast<long long>(a.magnitude_) - b.magnitude_);
}

BigNumber BigNumber::Pow(double exponent) const {
    if (std::isnan(exponent)) return {};
    if (exponent == 0) return BigNumber(1.0);
    if (IsZero()) return exponent > 0 ? BigNumber() : Largest();
    bool negative = false;
    if (coefficient_ < 0) {
        if (!IsWhole(exponent)) return {};
        negative = std::fmod(exponent, 2.0) != 0;
    }
    const double sign = negative ? -1.0 : 1.0;

    // Within the range of a double the plain power is the most precise answer.
    const double plain = std::fabs(ToDouble());
    if (std::isnormal(plain)) {
        const double r = std::pow(plain, exponent);
        if (std::isnormal(r)) return BigNumber(sign * r);
    }
    // Beyond it, through the logarithm: |x|^e = 10^L with L = e x (log10|c| + 3m).
    const double L = exponent * (std::log10(std::fabs(coefficient_)) + 3.0 * magnitude_);
    const double thousands = std::floor(L / 3);
    if (thousands > static_cast<double>(INT_MAX)) return negative ? -Largest() : Largest();
    if (thousands < static_cast<double>(INT_MIN)) return {};
    return Normalised(sign * std::pow(10.0, L - 3 * thousands), static_cast<long long>(thousands));
}

std::weak_ordering operator<=>(const BigNumber& a, const BigNumber& b) {
    const auto signOf = [](double c) { return (c > 0) - (c < 0); };
    const int sa = signOf(a.coefficient_), sb = signOf(b.coefficient_);
    if (sa != sb) return sa <=> sb;
    if (sa == 0) return std::weak_ordering::equivalent;
    if (a.magnitude_ != b.magnitude_)
        return sa > 0 ? a.magnitude_ <=> b.magnitude_ : b.magnitude_ <=> a.magnitude_;
    if (a.coefficient_ < b.coefficient_) return std::weak_ordering::less;
    if (a.coefficient_ > b.coefficient_) return std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
}

std::string BigNumber::ToString() const {
    if (magnitude_ < 0) {
        // Below 1: the plain value, which may round to 0.00 (and then carries no sign).
        const long long cents = std::llround(std::fabs(ToDouble()) * 100);
        return Hundredths(coefficient_ < 0 && cents != 0, cents);
    }
    const bool negative = coefficient_ < 0;
    long long cents = std::llround(std::fabs(coefficient_) * 100);
    long long magnitude = magnitude_;
    if (cents >= 100000) {
        if (magnitude < INT_MAX) {
            cents = 100;
            ++magnitude;
        } else {
            cents = 99999;  // the largest magnitude has no next one to carry into
        }
    }
    return Hundredths(negative, cents) + Letters(magnitude);
}

std::optional<BigNumber> BigNumber::Parse(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };

    const std::size_t numberStart = i;
    if (!isDigit(i)) return std::nullopt;
    while (isDigit(i)) ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!isDigit(i)) return std::nullopt;
        while (isDigit(i)) ++i;
    }
    const std::size_t numberEnd = i;

    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch < 'a' || ch > 'z') return std::nullopt;
        magnitude = magnitude * kLetters + (ch - 'a' + 1);
        if (magnitude > INT_MAX) return std::nullopt;
    }

    double value = 0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + numberEnd;
    const auto [end, error] = FixedCharsToDouble(first, last, value);
    if (error != std::errc{} || end != last) return std::nullopt;
    if (value == 0) return BigNumber();

    const Parts p = Normalise(negative ? -value : value, magnitude);
    if (p.magnitude > INT_MAX) return std::nullopt;
    return Normalised(p.coefficient, p.magnitude);
}

void BigNumber::Fields(FieldVisitor& v) {
    double coefficient = coefficient_;
    int magnitude = magnitude_;
    v.Field("coefficient", coefficient);
    v.Field("magnitude", magnitude);
    *this = Normalised(coefficient, magnitude);
}
