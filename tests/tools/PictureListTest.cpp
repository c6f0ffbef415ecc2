// Tests of the picture list: a good list reads in order; every kind of bad entry is refused with a
// message naming the file, the entry and what is wrong with it.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ExpectThrown.h"
#include "support/ScratchFolder.h"
#include "tools/atlas/PictureList.h"
#include "tools/common/ListError.h"

// Drives LoadPictureList through JSON written to a scratch folder, one good list and a table of
// bad ones. The good list checks order, code points and the emoji-style flag. Each BadList row
// then becomes a case of its own: the text goes to a file, loading must throw a ListError, and the
// message is searched for the file's path and for the row's fragments. Rows therefore pin down
// parts of the wording, so rewording an error in the loader can fail a case here.
TEST(PictureList, ReadsNamesAndCodePointsInOrder) {
    const ScratchFolder folder;
    const auto path = folder.Write("pictures.json",
                                   R"([{"name": "cat", "emoji": "🐱"}, {"name": "sun", "emoji": "☀️"}])");
    const std::vector<PictureEntry> pictures = LoadPictureList(path);
    // Stops the test on a wrong size, since the lines below index both entries unchecked.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].name, "cat");
    EXPECT_EQ(pictures[0].codePoint, U'\U0001F431');
    EXPECT_FALSE(pictures[0].emojiStyle);
    EXPECT_EQ(pictures[1].codePoint, U'\u2600');
    // The sun is written as U+2600 followed by the variation selector U+FE0F. The selector sets
    // this flag and is not part of codePoint; the cat has no selector, so its flag stays false.
    EXPECT_TRUE(pictures[1].emojiStyle);
}

struct BadList {
    const char* what;
    const char* text;
    std::vector<std::string> mentions;  // beside the file's path, every one must be in the message
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadList& bad, std::ostream* out) {
    *out << bad.what;
}

class BadPictureList : public testing::TestWithParam<BadList> {};

TEST_P(BadPictureList, IsRefusedNamingFileAndEntry) {
    const ScratchFolder folder;
    const auto path = folder.Write("pictures.json", GetParam().text);
    const auto error = ExpectThrown<ListError>([&] { LoadPictureList(path); });
    // Without an exception there is no message to search.
    if (!error) return;
    const std::string message = error->what();
    EXPECT_NE(message.find(path.string() + ":"), std::string::npos) << message;
    for (const std::string& mention : GetParam().mentions) {
        EXPECT_NE(message.find(mention), std::string::npos) << "no \"" << mention << "\" in: " << message;
    }
}

// Entries are counted from 1 in the messages, so the second element is "entry 2". The last row
// cuts a four-byte UTF-8 character after three bytes, which has to fail as JSON before any field
// is looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPictureList,
    testing::Values(
        BadList{"broken JSON", R"([{"name": "cat", "emoji": "🐱"},])", {"not valid JSON", "line 1"}},
        BadList{"not a list", R"({"cat": "🐱"})", {"expected a list"}},
        BadList{"empty list", "[]", {"empty"}},
        BadList{"entry not an object", R"([{"name": "cat", "emoji": "🐱"}, "dog"])", {"entry 2", "expected an object"}},
        BadList{"missing emoji", R"([{"name": "cat", "emoji": "🐱"}, {"name": "dog"}])",
                {"entry 2 (\"dog\")", "\"emoji\" is missing"}},
        BadList{"missing name", R"([{"emoji": "🐶"}])", {"entry 1", "\"name\" is missing"}},
        BadList{"name not a string", R"([{"name": 3, "emoji": "🐶"}])", {"entry 1", "\"name\" must be a string"}},
        BadList{"capital letters", R"([{"name": "Cat", "emoji": "🐱"}])", {"entry 1 (\"Cat\")", "lower-case"}},
        BadList{"space in name", R"([{"name": "ice cream", "emoji": "🍦"}])", {"entry 1 (\"ice cream\")", "lower-case"}},
        BadList{"duplicate name",
                R"([{"name": "cat", "emoji": "🐱"}, {"name": "dog", "emoji": "🐶"}, {"name": "cat", "emoji": "🐈"}])",
                {"entry 3 (\"cat\")", "repeats the name of entry 1"}},
        BadList{"empty emoji", R"([{"name": "cat", "emoji": ""}])", {"entry 1 (\"cat\")", "one code point"}},
        BadList{"joined sequence", R"([{"name": "pilot", "emoji": "🧑‍✈️"}])",
                {"entry 1 (\"pilot\")", "U+1F9D1 U+200D U+2708 U+FE0F"}},
        BadList{"two emoji", R"([{"name": "pets", "emoji": "🐱🐶"}])", {"entry 1 (\"pets\")", "one code point"}},
        BadList{"misspelt field", R"([{"name": "cat", "emjoi": "🐱"}])", {"entry 1 (\"cat\")", "\"emjoi\" is not known"}},
        BadList{"cut UTF-8", "[{\"name\": \"cat\", \"emoji\": \"\xF0\x9F\x90\"}]", {"not valid JSON"}}),
    [](const testing::TestParamInfo<BadList>& param) {
        std::string name = param.param.what;
        for (char& c : name) {
            // GoogleTest accepts only letters, digits and underscores in case names, and they must
            // be unique. "cut UTF-8" becomes "cut_____8", so two rows differing only in capitals
            // or punctuation would clash.
            c = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
        }
        return name;
    });
