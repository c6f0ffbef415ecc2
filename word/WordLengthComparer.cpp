// WordLengthComparer - by text length.
#include "word/WordLengthComparer.h"

int WordLengthComparer::Compare(const Word& x, const Word& y) const {
    // Unsigned sizes are compared, not subtracted, because a negative difference would wrap.
    const auto a = x.text().size(), b = y.text().size();
    return a < b ? -1 : (a > b ? 1 : 0);
}
