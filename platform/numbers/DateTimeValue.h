// DateTimeValue - a calendar date and a time of day to the millisecond, with no time zone attached.
#pragma once

#include <chrono>
#include <compare>
#include <string>

// Plain parts, so any stored or computed set of numbers can be held and then checked with IsValid.
// The default value is the first moment of year 1, 0001-01-01T00:00:00.000.
struct DateTimeValue {
    int year = 1;
    int month = 1;        // 1..12
    int day = 1;          // 1..days in the month
    int hour = 0;         // 0..23
    int minute = 0;       // 0..59
    int second = 0;       // 0..59
    int millisecond = 0;  // 0..999

    // The current local date and time (the computer's time zone; UTC should the zone be unknown).
    static DateTimeValue Now();

    // A real calendar date (leap years included) in years 1 to 9999, and a time of day in range.
    bool IsValid() const;

    // "2024-02-29T13:05:09.250".
    std::string ToString() const;

    // The value moved by a duration on the calendar, across days, months and years. Adding to a value
    // that is not valid gives it back unchanged, as it has no place on the calendar to move from.
    friend DateTimeValue operator+(const DateTimeValue& a, std::chrono::milliseconds d);
    friend DateTimeValue operator-(const DateTimeValue& a, std::chrono::milliseconds d) { return a + (-d); }
    // The time from b to a; both must be valid (zero otherwise).
    friend std::chrono::milliseconds operator-(const DateTimeValue& a, const DateTimeValue& b);

    // Part by part from the year down, which is calendar order for valid values.
    friend auto operator<=>(const DateTimeValue&, const DateTimeValue&) = default;
};
