// The shared test checks fail when they should: a check that always passed would quietly weaken every
// test built on it. Each case runs a check under a fake reporter and reads the failures it raised.
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/ExpectNear.h"
#include "support/ExpectThrown.h"
#include "support/ScratchFolder.h"

namespace {

// The messages of the failures that `check` reported.
std::vector<std::string> FailuresOf(const std::function<void()>& check) {
    // Declared outside the block because the reporter writes into it until the block ends.
    testing::TestPartResultArray results;
    {
        // While this object lives, failures raised on this thread go into results instead of
        // failing the running test. The block ends before the messages are read, so the normal
        // reporter is back for the test's own expectations.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

// One row of the table: name becomes the test's name through NameFrom, and check is run by
// FailuresOf.
struct CheckCase {
    const char* name;
    std::function<void()> check;
    const char* failure;  // nullptr: the check passes; else a part of its one failure message
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
// Throwing it copies it, so every case that calls Refuse sees the same file, object, field and
// problem.
const ContentError kRefusal("scenes/a.json", "Root/Box", "UiRect.anchorMin", "must lie within 0..1");
void Refuse() { throw kRefusal; }

// With the default tolerance of 0.0001, 1 against 1.00005 passes and 2 against 2.001 fails, while
// a tolerance of 0.01 lets the latter pass. A text as third argument picks the overload with a
// label, a float the one with a tolerance. In OtherErrorThrown, std::logic_error is not a
// std::range_error, so it lands in the handler that names both types.
const CheckCase kChecks[] = {
    {"VectorWithinTolerance", [] { ExpectNear(Vec3{1, 2, 3}, Vec3{1.00005f, 2, 3}); }, nullptr},
    {"VectorBeyondTolerance", [] { ExpectNear(Vec3{1, 2, 3}, Vec3{1, 2.001f, 3}, "tip"); }, "tip: (1, 2, 3) is not within"},
    {"VectorWithOwnTolerance", [] { ExpectNear(Vec3{1, 2, 3}, Vec3{1, 2.001f, 3}, 0.01f); }, nullptr},
    {"VectorWithNaN", [] { ExpectNear(Vec3{kNaN, 0, 0}, Vec3{kNaN, 0, 0}); }, "is not within"},
    {"PointBeyondTolerance", [] { ExpectNear(Vec2{0, 0}, Vec2{0, 1}); }, "(0, 0) is not within"},
    {"ColourAlphaDiffers", [] { ExpectNear(Rgba{1, 1, 1, 1}, Rgba{1, 1, 1, 0.5f}); }, "is not within"},
    {"ThrownAsExpected", [] { ExpectThrown<std::runtime_error>([] { throw std::runtime_error("no"); }); }, nullptr},
    {"NothingThrown", [] { ExpectThrown<std::runtime_error>([] {}); }, "accepted, but should have been refused"},
    {"OtherErrorThrown", [] { ExpectThrown<std::range_error>([] { throw std::logic_error("x"); }); }, "expected a std::range_error, got a std::logic_error: x"},
    {"AllPartsNamed",
     [] {
         // Sets all five parts at once. The mention spans the end of the file name and the object,
         // so it also checks how the whole message joins them.
         ExpectContentError(Refuse, {.file = "scenes/a.json", .object = "Root/Box", .field = "UiRect.anchorMin",
                                     .problem = "within 0..1", .mentions = {"a.json: Root/Box"}});
     },
     nullptr},
    {"WrongFile", [] { ExpectContentError(Refuse, {.file = "scenes/b.json"}); }, "names the file \"scenes/a.json\""},
    {"WrongObject", [] { ExpectContentError(Refuse, {.object = "Root"}); }, "names the object \"Root/Box\""},
    {"WrongField", [] { ExpectContentError(Refuse, {.field = "UiRect.anchorMax"}); }, "names the field"},
    {"ProblemNotSaid", [] { ExpectContentError(Refuse, {.problem = "negative"}); }, "does not say \"negative\""},
    {"NotMentioned", [] { ExpectContentError(Refuse, {.mentions = {"Canvas"}}); }, "does not mention \"Canvas\""},
    {"ContentAccepted", [] { ExpectContentError([] {}); }, "accepted, but should have been refused"},
};

class SupportChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(SupportChecks, FailOnceWithAMessageExactlyWhenTheyShould) {
    const std::vector<std::string> failures = FailuresOf(GetParam().check);
    if (!GetParam().failure) {
        // front() is evaluated only when the expectation fails, and then the list is not empty.
        EXPECT_TRUE(failures.empty()) << failures.front();
        return;
    }
    // Stops the test here on any other count, so failures[0] exists below. It also catches a check
    // that reports one mismatch twice.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(GetParam().failure), std::string::npos) << failures[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, SupportChecks, testing::ValuesIn(kChecks), NameFrom<&CheckCase::name>{});

TEST(SupportChecks, ARefusalIsHandedBackToTheTest) {
    // With no parts given, only the exception's type is checked.
    const auto error = ExpectContentError(Refuse);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->FieldName(), "UiRect.anchorMin");
}

TEST(CaseNames, KeepLettersAndDigitsAndCapitaliseEachWord) {
    // Only the first character of a run is changed, so capitals inside it survive.
    EXPECT_EQ(CaseName("broken JSON"), "BrokenJSON");
    // The digits open a run, the comma and space end it, and "level" then starts with a capital.
    EXPECT_EQ(CaseName("10, level 0"), "10Level0");
    EXPECT_EQ(CaseName("no_file"), "NoFile");
    EXPECT_EQ(CaseName("-- !"), "Case");
}

TEST(ScratchFolders, AreFreshPerTestAndGoWithEverythingInThem) {
    // Lives outside the block, since the folder's own path_ goes with the object.
    std::filesystem::path kept;
    {
        // Both use the same label, so only the suffix from mkdtemp can make the paths differ.
        const ScratchFolder first("support"), second("support");
        EXPECT_NE(first.Path(), second.Path());
        EXPECT_TRUE(std::filesystem::is_empty(first.Path()));
        // Neither deep nor er exists yet, so this also covers the creation of parent folders.
        first.Write("deep/er/file.txt", "bytes");
        EXPECT_EQ(first.Read("deep/er/file.txt"), "bytes");
        // A test may leave its folder read-only; it still goes.
        std::filesystem::permissions(first.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        kept = first.Path();
    }
    // Removing deep needs write permission on the folder for an ordinary user, so this depends on
    // the destructor adding it back first.
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
