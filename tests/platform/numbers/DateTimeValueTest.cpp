// DateTimeValueTest - calendar validity with leap years, moving across day, month and year ends, order,
// text form, and the local clock.
#include <chrono>

#include <gtest/gtest.h>

#include "platform/numbers/DateTimeValue.h"
#include "platform/numbers/NumberPrinters.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Checks a date and time given as fields from the year down to the millisecond, where fields left
// out at the end take their defaults. Validity comes first because moving depends on it: an
// invalid value is returned unchanged. Adding a duration, taking it away and subtracting two
// values are tested as inverses of one another. The clock test then uses that subtraction to
// compare local time with UTC.
TEST(DateTimeValueCheck, KnowsTheCalendar) {
    struct Case {
        DateTimeValue value;
        bool valid;
    };
    // Years run from 1 to 9999. Century years are leap years only when divisible by 400, so 29
    // February exists in 2000 and not in 1900. Each time field is tried just past its upper end,
    // and hours and milliseconds also below zero.
    const Case cases[] = {
        {{2024, 2, 29}, true},   {{2023, 2, 29}, false},  {{2000, 2, 29}, true},   {{1900, 2, 29}, false},
        {{2023, 4, 31}, false},  {{2023, 4, 30}, true},   {{2023, 13, 1}, false},  {{2023, 0, 1}, false},
        {{2023, 1, 0}, false},   {{2023, 1, 32}, false},  {{2023, -1, 1}, false},  {{0, 1, 1}, false},
        {{10000, 1, 1}, false},  {{}, true},              {{9999, 12, 31, 23, 59, 59, 999}, true},
        {{2023, 5, 5, 24}, false}, {{2023, 5, 5, 0, 60}, false}, {{2023, 5, 5, 0, 0, 60}, false},
        {{2023, 5, 5, 0, 0, 0, 1000}, false}, {{2023, 5, 5, 0, 0, 0, -1}, false}, {{2023, 5, 5, -1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.IsValid(), c.valid) << c.value.ToString();
}

TEST(DateTimeValueMove, CrossesDayMonthAndYearEnds) {
    struct Case {
        DateTimeValue start;
        milliseconds by;
        DateTimeValue expected;
    };
    // The 30 days from 31 January 2024 cross a 29-day February and end on 1 March. The 1969 row
    // crosses the 1970 epoch, where a count of milliseconds since then is negative: -500 ms must
    // round down to the second before, as rounding towards zero would give the wrong one.
    const Case cases[] = {
        {{2023, 12, 31, 23, 59, 59, 999}, 1ms, {2024, 1, 1, 0, 0, 0, 0}},
        {{2024, 2, 28, 12}, 24h, {2024, 2, 29, 12}},
        {{2023, 2, 28, 12}, 24h, {2023, 3, 1, 12}},
        {{2024, 3, 1}, -1ms, {2024, 2, 29, 23, 59, 59, 999}},
        {{2024, 1, 31, 10}, 30 * 24h, {2024, 3, 1, 10}},
        {{2024, 1, 1}, 366 * 24h, {2025, 1, 1}},
        {{2025, 1, 1}, -24h, {2024, 12, 31}},
        {{2024, 6, 15, 8, 30}, 90min + 1500ms, {2024, 6, 15, 10, 0, 1, 500}},
        {{1969, 12, 31, 23, 59, 59, 500}, 1000ms, {1970, 1, 1, 0, 0, 0, 500}},
        {{1, 1, 1}, 24h, {1, 1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.start + c.by, c.expected) << c.start.ToString() << " + " << c.by.count() << " ms";
        // Each row is also run backwards and as a difference, so one table covers all three
        // operators. The order check follows the sign of the step, which is negative in two rows.
        EXPECT_EQ(c.expected - c.by, c.start) << c.expected.ToString() << " - " << c.by.count() << " ms";
        EXPECT_EQ(c.expected - c.start, c.by) << c.expected.ToString() << " - " << c.start.ToString();
        EXPECT_EQ(c.start < c.expected, c.by > 0ms) << c.start.ToString() << " vs " << c.expected.ToString();
    }
}

TEST(DateTimeValueMove, AnInvalidValueStaysAsItIs) {
    // There is no month 13, so there is no point in time to move from. The value comes back as it
    // was, and a difference involving it is zero.
    const DateTimeValue broken{2023, 13, 1};
    EXPECT_EQ(broken + 24h, broken);
    EXPECT_EQ(broken - DateTimeValue{}, 0ms);
}

TEST(DateTimeValueOrder, ComparesFromTheYearDown) {
    EXPECT_LT((DateTimeValue{2023, 12, 31, 23, 59, 59, 999}), (DateTimeValue{2024, 1, 1}));
    EXPECT_LT((DateTimeValue{2024, 1, 31}), (DateTimeValue{2024, 2, 1}));
    // One millisecond against one second: a lower field must not outweigh a higher one.
    EXPECT_LT((DateTimeValue{2024, 2, 1, 0, 0, 0, 1}), (DateTimeValue{2024, 2, 1, 0, 0, 1}));
    EXPECT_EQ((DateTimeValue{2024, 2, 1, 3}), (DateTimeValue{2024, 2, 1, 3, 0, 0, 0}));
}

// Fields are padded to a fixed width, with four digits for the year and three for the
// milliseconds, so the texts of valid values sort in the same order as the values.
TEST(DateTimeValueText, IsIsoLike) {
    EXPECT_EQ((DateTimeValue{2024, 2, 29, 13, 5, 9, 250}).ToString(), "2024-02-29T13:05:09.250");
    EXPECT_EQ(DateTimeValue{}.ToString(), "0001-01-01T00:00:00.000");
}

TEST(DateTimeValueNow, IsTheLocalTimeNearTheUniversalOne) {
    using namespace std::chrono;
    const DateTimeValue local = DateTimeValue::Now();
    ASSERT_TRUE(local.IsValid()) << local.ToString();

    const auto utcNow = floor<milliseconds>(system_clock::now());
    // Rounding down to whole days gives midnight UTC, and what is left over is the time of day
    // that hh_mm_ss splits up.
    const auto utcDay = floor<days>(utcNow);
    const year_month_day ymd{utcDay};
    const hh_mm_ss time{utcNow - utcDay};
    // chrono's month and day convert explicitly to unsigned, hence the double casts to reach int.
    const DateTimeValue utc{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(time.hours().count()),
                            static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                            static_cast<int>(time.subseconds().count())};
    // Time zones lie within 14 hours of UTC; a wrong month or day would be far outside.
    const auto offset = local - utc;
    // The extra minute allows for time passing between the two clock readings, which are not taken
    // at the same instant.
    EXPECT_LE(offset, 14h + 1min) << local.ToString() << " vs UTC " << utc.ToString();
    EXPECT_GE(offset, -14h - 1min) << local.ToString() << " vs UTC " << utc.ToString();
}

}  // namespace
