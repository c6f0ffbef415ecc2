// Tests of the word list: the game's list loads; a bad entry is refused naming the file and the entry,
// before any word can reach the speech program.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ExpectThrown.h"
#include "support/ScratchFolder.h"
#include "tools/atlas/PictureList.h"
#include "tools/common/ListError.h"
#include "tools/speech/WordList.h"

// Checks the word list from two sides. The game's own list is loaded together with its picture
// list, and each picture name must be among the words, so adding a picture without a word fails
// here. The table of BadWords then feeds LoadWordList one faulty list per case and searches the
// ListError for the path and the row's fragments.
TEST(WordList, GameListHasAClipForEveryPictureName) {
    const std::vector<std::string> words = LoadWordList(WORDRUN_WORD_LIST);
    for (const PictureEntry& picture : LoadPictureList(WORDRUN_PICTURE_LIST)) {
        EXPECT_NE(std::find(words.begin(), words.end(), picture.name), words.end()) << picture.name << " has no clip";
    }
}

struct BadWords {
    const char* what;
    const char* text;
    // Every fragment must be in the message, in any order.
    std::vector<std::string> mentions;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadWords& bad, std::ostream* out) {
    *out << bad.what;
}

class BadWordList : public testing::TestWithParam<BadWords> {};

TEST_P(BadWordList, IsRefusedNamingFileAndEntry) {
    const ScratchFolder folder;
    const auto path = folder.Write("words.json", GetParam().text);
    const auto error = ExpectThrown<ListError>([&] { LoadWordList(path); });
    // Nothing was thrown, so there is no message to check.
    if (!error) return;
    const std::string message = error->what();
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with the path, not just contain it.
    EXPECT_EQ(message.rfind(path.string() + ":", 0), 0u) << message;
    for (const std::string& mention : GetParam().mentions) {
        EXPECT_NE(message.find(mention), std::string::npos) << "no \"" << mention << "\" in: " << message;
    }
}

// Most rows put one fault in an otherwise plain list, and the entry number counts from 1. The "too
// long" word is "caterpillar" four times, 4 * 11 = 44 letters against the limit of 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWordList,
    testing::Values(BadWords{"broken JSON", R"(["cat", "dog")", {"not valid JSON"}},
                    BadWords{"not a list", R"({"words": ["cat"]})", {"expected a list of words"}},
                    BadWords{"not a string", R"(["cat", 7])", {"entry 2", "expected a word"}},
                    BadWords{"capital letter", R"(["cat", "Dog"])", {"entry 2 (\"Dog\")", "lower-case"}},
                    BadWords{"empty word", R"(["cat", ""])", {"entry 2", "lower-case"}},
                    // Words reach espeak-ng as arguments and name files: nothing else may pass.
                    BadWords{"option", R"(["-w"])", {"entry 1 (\"-w\")", "lower-case"}},
                    BadWords{"shell text", R"(["cat; rm -rf x"])", {"entry 1", "lower-case"}},
                    BadWords{"path", R"(["../cat"])", {"entry 1 (\"../cat\")", "lower-case"}},
                    BadWords{"too long", R"(["caterpillarcaterpillarcaterpillarcaterpillar"])", {"entry 1", "at most 40 letters"}},
                    BadWords{"repeated", R"(["cat", "dog", "cat"])", {"entry 3 (\"cat\")", "repeats the word of entry 1"}}),
    [](const testing::TestParamInfo<BadWords>& param) {
        std::string name = param.param.what;
        // Replacing spaces is enough while the names hold just letters and spaces: "too long"
        // becomes "too_long". A name with a hyphen or other punctuation would not be a valid
        // GoogleTest case name.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });
