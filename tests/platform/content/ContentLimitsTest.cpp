// ContentLimitsTest - hostile content files are refused by name, with what was beyond the limit, before
// anything recursive or unbounded meets them; a wrong kind of path is a refusal too, never a crash.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "support/ExpectThrown.h"
#include "support/ScratchFolder.h"

namespace {

// Feeds oversized, malformed and misplaced content to the JSON reader and the asset loader, and
// checks that each refusal is a content error with the expected wording. Small helpers generate
// the huge texts, so a case states its size as a number. Texts within the limits are compared with
// the JSON library's own result, which shows that the limits do not change what is read. The path
// tests cover names first as plain text and then against a scratch folder on disk.
std::string Repeat(const std::string& part, int times) {
    std::string out;
    out.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// `{"name": "o", "children": [ ... ]}` nested `depth` objects deep.
std::string NestedChildren(int depth) {
    // Each step of depth opens an object and a list, so it adds two levels of nesting. Depth 2
    // gives {"name": "o", "children": [{"name": "o", "children": []}]}.
    return Repeat(R"({"name": "o", "children": [)", depth) + Repeat("]}", depth);
}

TEST(ContentLimits, JsonBeyondTheLimitsIsRefusedNamingTheFile) {
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    };
    // Each row breaks one rule, and problem is the wording expected in the message. The list case,
    // for instance, is 199,999 times "0," and a last "0", which makes 200,000 entries against a
    // limit of 100,000.
    const Case cases[] = {
        {"children nested 10,000 deep", "{\"objects\": [" + NestedChildren(10000) + "]}", "nested more than 64 deep"},
        {"100,000 nested lists in a setting",
         R"({"objects": [{"name": "o", "components": [{"type": "T", "list": )" + Repeat("[", 100000) +
             Repeat("]", 100000) + "}]}]}",
         "nested more than 64 deep"},
        {"a number beyond a double", R"({"levels": [{"hint": "h", "correct": ["cat"], "difficulty": 1e999}]})",
         "not valid JSON: number overflow"},
        {"a text of 100,000 bytes", R"({"hint": ")" + std::string(100000, 'a') + "\"}", "longer than 65536 bytes"},
        {"a key of 100,000 bytes", "{\"" + std::string(100000, 'k') + "\": 1}", "longer than 65536 bytes"},
        {"a list of 200,000 entries", "[" + Repeat("0,", 199999) + "0]", "more than 100000 entries"},
        {"cut off", R"({"objects": [)", "not valid JSON"},
        {"not UTF-8", "{\"name\": \"\xFF\xFE\"}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // The trace shows the short description because some of the texts are far too long to
        // print in a failure.
        SCOPED_TRACE(c.what);
        ExpectContentError([&] { ParseJsonText(c.text, "scenes/hostile.json"); },
                           {.file = "scenes/hostile.json", .problem = c.problem});
    }
    // Twenty nested children make 40 levels, plus 2 for the outer object and its list: 42 in all,
    // under the limit of 64.
    EXPECT_NO_THROW(ParseJsonText("{\"objects\": [" + NestedChildren(20) + "]}", "scenes/deep-enough.json"));
}

TEST(ContentLimits, TextsWithinTheLimitsReadAsTheJsonLibraryReadsThem) {
    const char* texts[] = {
        R"({"objects": [{"name": "a", "children": [{"name": "b"}, {"name": "c", "children": []}]}, {"name": "d"}]})",
        R"({"k": 1, "k": 2, "list": [[], {}, [[1], [2, [3]]], {"x": {"y": []}}]})",
        R"([0, -7, 18446744073709551615, 9223372036854775807, -9223372036854775808, 1.5, -2e-3, 1E2, 0.0, -0.0])",
        R"({"t": true, "f": false, "n": null, "s": "\u00e9\n\"\\ \ud83d\ude00", "": ""})",
        R"("a text alone")",
        "  42  ",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const nlohmann::json read = ParseJsonText(text, "scenes/fine.json");
        const nlohmann::json expected = nlohmann::json::parse(text);
        EXPECT_EQ(read, expected);
        // The library treats an integer and a float of equal value as equal, so the comparison
        // above would accept 100 for 1E2. The written form tells them apart, as 100 and 100.0, and
        // also shows the sign of -0.0.
        EXPECT_EQ(read.dump(), expected.dump()) << "the same kinds of number too";
    }
}

TEST(ContentLimits, AssetNamesStayInsideTheContentFolder) {
    ComponentRegistry registry;
    AssetLoader loader("content", registry);
    // A ".." step is refused wherever it stands, even where the path would still end inside the
    // folder, as in "a//../b". The second argument of Resolve is the file that the error names.
    for (const char* name : {"", "/etc/passwd", "..", "../secret.json", "a/../../b.json", "templates/..", "a//../b"}) {
        SCOPED_TRACE(name);
        ExpectContentError([&] { loader.Resolve(name, "puzzle/levels.json"); },
                           {.file = "puzzle/levels.json", .problem = "must be a path inside the content folder"});
    }
    // Dots are refused only when they make up a whole ".." step; "..a" and "..." are ordinary
    // names, and the result is the folder joined with the name as written.
    for (const char* name : {"a..b.json", "templates/.../x.json", "..a/b.json", "templates/words/cat.json", "a/"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loader.Resolve(name), std::filesystem::path("content") / name);
    }
    // Messages name a file by its path under the content folder, read from the name alone.
    EXPECT_EQ(AssetLoader::Shown("templates/./words//cat.json"), "templates/words/cat.json");
    EXPECT_EQ(AssetLoader::Shown("anims/runner.json"), "anims/runner.json");
}

TEST(ContentLimits, PathsThatAreNotFilesAreRefusedNotThrownAsFileErrors) {
    ScratchFolder root("content");
    ComponentRegistry registry;
    AssetLoader loader(root.Path(), registry);
    // Makes a folder whose name looks like a content file, so the extension alone cannot pass for
    // a file.
    std::filesystem::create_directories(root / "puzzle/levels.json");
    ExpectContentError([&] { AssetLoader::ReadText(root / "puzzle/levels.json"); }, {.problem = "is a folder, not a file"});
    EXPECT_FALSE(AssetLoader::IsFile(root / "puzzle/levels.json"));

    // A name longer than the file system takes (a 300-letter word's picture card).
    const std::string longName(300, 'w');
    // Common file systems stop at 255 bytes for one name, and asking about a longer one is an
    // error there. IsFile has to turn that into false, so that the loader can report a missing
    // template.
    EXPECT_FALSE(AssetLoader::IsFile(root / ("templates/words/" + longName + ".json")));
    ExpectContentError([&] { loader.LoadTemplate("words/" + longName); }, {.problem = "no template named"});

    // One byte over the limit, the smallest size that must be refused.
    root.Write("big.json", std::string(AssetLoader::kMaxContentFileBytes + 1, ' '));
    ExpectContentError([&] { AssetLoader::ReadText(root / "big.json"); }, {.problem = "more than the 16777216"});
}

}  // namespace
