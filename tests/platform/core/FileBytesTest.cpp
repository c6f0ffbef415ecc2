// FileBytesTest - whole files read over stdio: every byte of files of any length (binary, past one read
// chunk), and the two failures told apart.
#include <cstddef>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/FileBytes.h"
#include "support/ScratchFolder.h"

namespace {

TEST(ReadWholeFile, ReadsEveryByteOfFilesOfAnyLength) {
    ScratchFolder folder("filebytes");
    std::string binary;
    // 7919 % 256 is 239, an odd step, so each run of 256 bytes holds all 256 values: 0, 239, 222
    // and so on. At 40000 bytes the data fills two chunks of 16384 and leaves 7232 bytes for a
    // third.
    for (int i = 0; i < 40000; ++i) binary += static_cast<char>((i * 7919) % 256);  // NUL bytes and CR/LF too
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The lengths cover the edges: nothing to read, less than a chunk, a length that ends right on
    // a chunk border, and several chunks with a partial last one.
    const Case cases[] = {
        {"empty", ""},
        {"short text", "{\"words\": {}}\n"},
        {"one read chunk exactly", std::string(16384, 'x')},
        {"binary, across several chunks", binary},
    };
    for (const Case& c : cases) {
        const auto file = folder.Write(std::string(c.name) + ".bin", c.bytes);
        // A marker text, so the check below can tell that a successful read leaves problem alone
        // and does not merely clear it.
        std::string problem = "untouched";
        const std::optional<std::string> read = ReadWholeFile(file, &problem);
        // Has to be an ASSERT, as the lines below dereference the result.
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_EQ(read->size(), c.bytes.size()) << c.name;
        // Compared inside EXPECT_TRUE, so a mismatch does not print 40000 binary bytes; the size
        // check above gives the useful number.
        EXPECT_TRUE(*read == c.bytes) << c.name;
        EXPECT_EQ(problem, "untouched") << c.name;
        EXPECT_EQ(AsBytes(*read).size(), c.bytes.size()) << c.name;
    }
}

TEST(ReadWholeFile, SaysWhetherTheFileCouldNotBeOpenedOrNotRead) {
    ScratchFolder folder("filebytes");
    // The folder exists, so its case has to give the read problem and not the one for a missing
    // path.
    std::filesystem::create_directory(folder / "a folder");
    struct Case {
        const char* what;
        std::filesystem::path file;
        const char* problem;
    };
    const Case cases[] = {
        {"a missing file", folder / "missing.json", "cannot open the file"},
        {"a file in a missing folder", folder / "missing" / "index.json", "cannot open the file"},
        {"a folder", folder / "a folder", "cannot read the file"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(ReadWholeFile(c.file, &problem).has_value()) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
        // The problem argument is optional: without it a failure must still come back as an empty
        // result.
        EXPECT_FALSE(ReadWholeFile(c.file).has_value()) << c.what << " (without a problem to fill in)";
    }
}

}  // namespace
