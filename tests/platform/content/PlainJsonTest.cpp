// PlainJsonTest - the quick reader makes exactly the JSON library's tree of the texts it takes (kinds of
// number included), and hands every text it is unsure of to the careful reader instead of guessing.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

TEST(PlainJson, ReadsEveryDecimalToTheDoubleStrtodReads) {
    // Chosen edges (exact powers, halfway cases, the ends of the double range), then many decimals of
    // random digits and exponents.
    std::vector<std::string> texts = {"0.1", "0.3", "-0.0", "0e5", "6.0", "1e22", "1e23", "9007199254740992.0",
                                      "9007199254740993.0", "0.30000000000000004", "1234567890.0987654321",
                                      "1.7976931348623157e308", "4.9e-324", "2.2250738585072014e-308", "3.0e-22",
                                      "7e-23", "123456789012345.6e7", "5e-1", "-2.5E+3", "1e0000"};
    std::mt19937 random(17);
    for (int i = 0; i < 3000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        const int whole = static_cast<int>(random() % 8), fraction = 1 + static_cast<int>(random() % 12);
        if (random() % 10 == 0) {
            text += '0';  // JSON writes no other leading zero
        } else {
            text += static_cast<char>('1' + random() % 9);
            for (int d = 1; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
        }
        text += '.';
        for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random() % 10);
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        nlohmann::json read;
        ASSERT_TRUE(ReadPlainJson(text, read));
        ASSERT_TRUE(read.is_number_float());
        const double expected = std::strtod(text.c_str(), nullptr);
        const double got = read.get<double>();
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " vs " << expected;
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
