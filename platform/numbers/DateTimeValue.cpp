// DateTimeValue - calendar maths through the C++20 calendar types, the local time through localtime_r.
#include "platform/numbers/DateTimeValue.h"

#include <cstdio>
#include <ctime>

// The calendar names (year, month, days, last, ...) are brought in per function: this file shares one
// compiler run with the rest of its library in the dev build, where a file-level using-directive would
// reach every file after it.
namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// Milliseconds since 1970-01-01T00:00:00 of a valid value, counting its parts as if they were UTC.
std::chrono::milliseconds SinceEpoch(const DateTimeValue& v) {
    using namespace std::chrono;
    const sys_days date{year{v.year} / month{static_cast<unsigned>(v.month)} / day{static_cast<unsigned>(v.day)}};
    return duration_cast<milliseconds>(date.time_since_epoch()) + hours{v.hour} + minutes{v.minute} +
           seconds{v.second} + milliseconds{v.millisecond};
}

DateTimeValue FromEpoch(std::chrono::milliseconds sinceEpoch) {
    using namespace std::chrono;
    const sys_days date = floor<days>(sys_time<milliseconds>{sinceEpoch});
    const year_month_day ymd{date};
    const hh_mm_ss time{sinceEpoch - date.time_since_epoch()};
    return DateTimeValue{static_cast<int>(ymd.year()),
                         static_cast<int>(static_cast<unsigned>(ymd.month())),
                         static_cast<int>(static_cast<unsigned>(ymd.day())),
                         static_cast<int>(time.hours().count()),
                         static_cast<int>(time.minutes().count()),
                         static_cast<int>(time.seconds().count()),
                         static_cast<int>(time.subseconds().count())};
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

DateTimeValue DateTimeValue::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceEpoch = floor<milliseconds>(now.time_since_epoch());
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    if (!localtime_r(&t, &local)) return FromEpoch(sinceEpoch);
    const int ms = static_cast<int>((sinceEpoch - floor<seconds>(sinceEpoch)).count());
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    return DateTimeValue{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec > 59 ? 59 : local.tm_sec, ms};
}

bool DateTimeValue::IsValid() const {
    if (!InRange(year, kFirstYear, kLastYear) || !InRange(month, 1, 12) || !InRange(day, 1, 31)) return false;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    return ymd.ok() && InRange(hour, 0, 23) && InRange(minute, 0, 59) && InRange(second, 0, 59) &&
           InRange(millisecond, 0, 999);
}

std::string DateTimeValue::ToString() const {
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute, second,
                  millisecond);
    return text;
}

DateTimeValue operator+(const DateTimeValue& a, std::chrono::milliseconds d) {
    if (!a.IsValid()) return a;
    return FromEpoch(SinceEpoch(a) + d);
}

std::chrono::milliseconds operator-(const DateTimeValue& a, const DateTimeValue& b) {
    if (!a.IsValid() || !b.IsValid()) return std::chrono::milliseconds{0};
    return SinceEpoch(a) - SinceEpoch(b);
}
