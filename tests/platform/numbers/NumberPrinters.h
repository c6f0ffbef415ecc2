// NumberPrinters - lets test failures show large numbers and dates in their text forms.
#pragma once

#include <ostream>

#include "platform/numbers/BigNumber.h"
#include "platform/numbers/DateTimeValue.h"

inline void PrintTo(const BigNumber& n, std::ostream* os) {
    *os << n.ToString() << " (" << n.Coefficient() << " x 1000^" << n.Magnitude() << ")";
}
inline void PrintTo(const DateTimeValue& d, std::ostream* os) { *os << d.ToString(); }
