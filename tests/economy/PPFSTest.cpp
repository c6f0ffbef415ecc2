// PPFSTest - the store layout and write order of large numbers and dates, absent and partial entries,
// and stored dates that cannot be a date.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingStore.h"
#include "economy/PPFS.h"
#include "platform/core/DebugLog.h"
#include "platform/numbers/NumberPrinters.h"

namespace {

using namespace std::chrono_literals;
using Orvane::MoreStuff::PPFS;
using Strings = std::vector<std::string>;

// Checks how PPFS lays out large numbers and dates in a key-value store and what it makes of
// incomplete or impossible entries. Writes go through a RecordingStore, whose call list shows
// their order and grouping, while its inner values member holds the data. Tests reach into values
// directly to plant or inspect entries without adding to that list, and clear the list before the
// step they want to observe. Dates also take a log, which must stay empty unless a stored date is
// invalid.
class StoredValues : public ::testing::Test {
protected:
    StoredValues() { log.SetEcho(false); }

    // Checks that `read` is one day before a moment between `before` and the end of this call.
    static void ExpectOneDayBeforeNow(const DateTimeValue& read, const DateTimeValue& before) {
        // The clock is read again here, so the moment used by the call under test falls between
        // the two readings. A slow machine widens the window instead of failing the test.
        const DateTimeValue after = DateTimeValue::Now();
        EXPECT_GE(read, before - 24h) << read.ToString();
        EXPECT_LE(read, after - 24h) << read.ToString();
    }

    RecordingStore store;
    DebugLog log;
};

TEST_F(StoredValues, ALargeNumberIsAMagnitudeThenACoefficient) {
    PPFS::SetAlphaN(store, "gold", BigNumber(1.5, 2));
    // Both halves travel in one Apply, so the store receives them as a single batch and not as two
    // separate writes.
    EXPECT_EQ(store.calls, (Strings{"Apply(SetInt gold_mag, SetFloat gold_coeff)"}));
    EXPECT_EQ(store.values.GetInt("gold_mag"), 2);
    EXPECT_EQ(store.values.GetFloat("gold_coeff"), 1.5f);
    EXPECT_TRUE(PPFS::HasAlphaNKey(store, "gold"));
    EXPECT_EQ(PPFS::GetAlphaN(store, "gold", 7), BigNumber(1.5, 2));
}

TEST_F(StoredValues, LargeNumbersComeBackWithA32BitCoefficient) {
    // The coefficient is stored as a float, so the expected value is narrowed in the same way
    // before comparing: -7.25 survives exactly, while 1.23456789012 loses its last digits.
    for (const BigNumber n : {BigNumber(-7.25, 40), BigNumber(0.5), BigNumber(1.23456789012, 9), BigNumber(),
                              BigNumber(999.99999999, 3)}) {
        PPFS::SetAlphaN(store, "n", n);
        const BigNumber back = PPFS::GetAlphaN(store, "n", 42);
        EXPECT_EQ(back, BigNumber(static_cast<float>(n.Coefficient()), n.Magnitude())) << n.ToString();
    }
    // Reads what the last round of the loop left under "n". Floats just below 1000 are about
    // 0.00006 apart, so 999.99999999 rounds to 1000, and 1000 at magnitude 3 is 1 at magnitude 4.
    EXPECT_EQ(PPFS::GetAlphaN(store, "n", 42), BigNumber(1, 4)) << "999.99999999 narrows to 1000, normalised";
}

TEST_F(StoredValues, AnAbsentOrPartialNumberReadsAsTheDefault) {
    EXPECT_FALSE(PPFS::HasAlphaNKey(store, "silver"));
    // The default is normalised too: 1500 becomes 1.5 at magnitude 1, since a magnitude counts
    // factors of a thousand.
    EXPECT_EQ(PPFS::GetAlphaN(store, "silver", 1500), BigNumber(1.5, 1));

    // Plants a coefficient without its magnitude. The magnitude key decides whether a number
    // exists, so this one counts as absent: deleting it does nothing and the stray coefficient
    // stays behind.
    store.values.SetFloat("gem_coeff", 3);
    store.calls.clear();
    PPFS::DeleteAlphaNKey(store, "gem");
    EXPECT_TRUE(store.calls.empty()) << "deleted " << store.calls.front();
    EXPECT_TRUE(store.values.HasKey("gem_coeff"));
    EXPECT_FALSE(PPFS::HasAlphaNKey(store, "gem"));
    EXPECT_EQ(PPFS::GetAlphaN(store, "gem", 42), BigNumber(42));

    // The opposite half: with a magnitude present the number exists, so the default of 42 is not
    // used and the result is zero.
    store.values.SetInt("ore_mag", 5);
    EXPECT_EQ(PPFS::GetAlphaN(store, "ore", 42), BigNumber()) << "a missing coefficient reads as 0";
}

TEST_F(StoredValues, DeletingANumberRemovesMagnitudeThenCoefficient) {
    PPFS::SetAlphaN(store, "gold", BigNumber(3, 1));
    store.calls.clear();
    PPFS::DeleteAlphaNKey(store, "gold");
    EXPECT_EQ(store.calls, (Strings{"Apply(DeleteKey gold_mag, DeleteKey gold_coeff)"}));
    EXPECT_FALSE(store.values.HasKey("gold_mag"));
    EXPECT_FALSE(store.values.HasKey("gold_coeff"));
}

TEST_F(StoredValues, ADateIsSevenIntsAndComesBackWithoutMilliseconds) {
    const DateTimeValue when{2024, 2, 29, 13, 5, 9, 250};
    PPFS::SetDateTime(store, "login", when);
    // Writing starts with the day, whereas reading below starts with the year. Both orders are
    // pinned, so reordering either one breaks this test.
    EXPECT_EQ(store.calls, (Strings{"Apply(SetInt login_day, SetInt login_month, SetInt login_year, SetInt login_hour, "
                                    "SetInt login_minute, SetInt login_second, SetInt login_millisecond)"}));
    EXPECT_EQ(store.values.GetInt("login_millisecond"), 250);
    EXPECT_TRUE(PPFS::HasDateTimeKey(store, "login"));

    store.calls.clear();
    EXPECT_EQ(PPFS::GetDateTime(store, "login", log), (DateTimeValue{2024, 2, 29, 13, 5, 9, 0}));
    // The milliseconds are stored but not read back, so 250 returns as 0. Presence checks made
    // through HasKey do not show up here, because the recorder notes Read and not HasKey.
    EXPECT_EQ(store.calls, (Strings{"Read login_year", "Read login_month", "Read login_day", "Read login_hour",
                                    "Read login_minute", "Read login_second"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoredValues, ANeverWrittenDateIsOneDayBeforeNow) {
    const DateTimeValue before = DateTimeValue::Now();
    const DateTimeValue read = PPFS::GetDateTime(store, "login", log);
    ExpectOneDayBeforeNow(read, before);
    EXPECT_FALSE(PPFS::HasDateTimeKey(store, "login"));
    // A date that was never written is normal and logs nothing, unlike a damaged one.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoredValues, AStoredDateThatIsNoDateReadsAsNeverWrittenWithOneLogLine) {
    struct Case {
        const char* what;
        DateTimeValue stored;
        const char* missing;  // a part deleted after writing, or ""
    };
    const Case cases[] = {
        {"month 13", {2024, 13, 5, 10}, ""},
        {"no day", {2024, 3, 5, 10}, "_day"},
        {"no month", {2024, 3, 5, 10}, "_month"},
        {"29 February of a common year", {2023, 2, 29}, ""},
        {"hour 25", {2024, 3, 5, 25}, ""},
        {"year 0", {0, 3, 5}, ""},
    };
    for (const Case& c : cases) {
        // Store and log are both emptied for each case, so a part left by the previous date cannot
        // fill a gap and the count of one log line belongs to this case.
        store.values.DeleteAll();
        log.Clear();
        PPFS::SetDateTime(store, "login", c.stored);
        // The suffix completes the key, so "_day" removes login_day from a date that was otherwise
        // valid.
        if (*c.missing) store.values.DeleteKey(std::string("login") + c.missing);
        const DateTimeValue before = DateTimeValue::Now();
        const DateTimeValue read = PPFS::GetDateTime(store, "login", log);
        SCOPED_TRACE(c.what);
        ExpectOneDayBeforeNow(read, before);
        // Stops here if the count is wrong, since the next check indexes the first line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("PPFS: the date stored under \"login\" is not a valid date"), std::string::npos)
            << log.Lines()[0];
    }
}

}  // namespace
