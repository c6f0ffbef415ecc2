// Word - the lower-case text of an authored word.
#include "word/Word.h"

#include "word/WordText.h"

std::string Word::text() const { return ToLowerAscii(name); }
