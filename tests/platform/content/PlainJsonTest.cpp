// PlainJsonTest - the quick reader makes exactly the JSON library's tree of the texts it takes (kinds of
// number included), and hands every text it is unsure of to the careful reader instead of guessing.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/AssetLoader.h"
#include "platform/content/PlainJson.h"

namespace {

void ExpectReadAsTheLibraryReads(const std::string& text) {
    nlohmann::json read;
    ASSERT_TRUE(ReadPlainJson(text, read)) << "plain JSON";
    const nlohmann::json expected = nlohmann::json::parse(text);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.dump(), expected.dump()) << "the same kinds of number too";
}

TEST(PlainJson, ReadsPlainTextsAsTheJsonLibraryReadsThem) {
    const char* texts[] = {
        R"({"objects": [{"name": "a", "children": [{"name": "b"}, {"name": "c", "children": []}]}, {"name": "d"}]})",
        R"({"k": 1, "k": [2, 3], "b": {}, "a": []})",
        R"([0, -0, 7, -7, 123456789012345678, -123456789012345678, 1.5, -2e-3, 1E2, 1e+2, 0.0, -0.0, 0.1, 3.14159265358979])",
        R"([1e-400, 1.7e308, 123.456e-7])",
        R"({"s": "tab\t nl\n cr\r quote\" slash\/ back\\ \b\f", "u": "\u0041\u00e9\u20ac\u0000!", "": ""})",
        "\t\r\n {\n\t\"spaced\" :\r\n[ true ,false , null ] }\n",
        R"("a text alone")",
        "  42  ",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ExpectReadAsTheLibraryReads(text);
    }
}

TEST(PlainJson, LeavesErrorsAndTextsThatNeedCareToTheCarefulReader) {
    const std::string texts[] = {
        // Syntax errors: the careful reader words them.
        "", " ", "{", "[1,]", R"({"a": 1,})", R"({"a" 1})", "[1 2]", "[] []", "01", "1.", ".5", "-", "+1", "1e", "1e+",
        "tru", "truex", "nul", R"({a: 1})", "'a'", R"("open)", R"("\x")", R"("\u12G4")", "\"\x01\"", "[1]//",
        // Texts that need care: a byte above 127 (UTF-8 is checked there), a surrogate pair, integers that may
        // not fit, a number beyond a double, nesting beyond the limit.
        "\"\xC3\xA9\"", "\xEF\xBB\xBF{}", R"("\ud83d\ude00")", "1234567890123456789", "-9223372036854775808",
        "18446744073709551616", "1e999", std::string(65, '[') + std::string(65, ']'),
        "\"" + std::string(64 * 1024 + 1, 'a') + "\"",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        nlohmann::json read;
        EXPECT_FALSE(ReadPlainJson(text, read));
    }
}

TEST(PlainJson, EveryShippedContentFileReadsAsTheJsonLibraryReadsIt) {
    int plain = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(WORDRUN_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string text = AssetLoader::ReadText(entry.path());
        nlohmann::json read;
        if (!ReadPlainJson(text, read)) continue;  // read carefully, as before
        ++plain;
        EXPECT_EQ(read.dump(), nlohmann::json::parse(text).dump());
    }
    EXPECT_GT(plain, 0);
}

}  // namespace
