// UTF-8 decoding: valid text of one to four bytes a character, and broken sequences (stray continuation
// bytes, cut-off characters, overlong forms, surrogates) each read as one U+FFFD, keeping what follows.
#include <gtest/gtest.h>

#include "render/Utf8.h"

namespace {

TEST(Utf8, DecodesValidTextAndReplacesEachBrokenSequence) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"ascii", "Run!", U"Run!"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB1", U"\u00E9\u20AC\U0001F431"},
        {"stray continuation byte", "a\x80" "b", U"a\uFFFDb"},
        {"cut off before the end", "a\xE2\x82", U"a\uFFFD"},
        {"cut off by a new character", "\xE2\x82" "b", U"\uFFFDb"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.name;
}

}  // namespace
