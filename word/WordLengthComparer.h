// WordLengthComparer - orders words by the length of their text, shortest first.
#pragma once

#include "word/Word.h"

struct WordLengthComparer {
    // -1 when x's text is shorter, +1 when longer, 0 when both are equally long.
    int Compare(const Word& x, const Word& y) const;
    // For std::sort and std::stable_sort.
    bool operator()(const Word& x, const Word& y) const { return Compare(x, y) < 0; }
};
