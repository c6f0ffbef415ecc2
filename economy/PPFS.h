// PPFS - large numbers and dates kept in the key-value store, each spread over suffixed int/float keys.
#pragma once

#include <string_view>

#include "platform/numbers/BigNumber.h"
#include "platform/numbers/DateTimeValue.h"

class DebugLog;
class KeyValueStore;

namespace Orvane::MoreStuff {

// For a caller key K (suffixes appended with no separator):
//   BigNumber:      K_mag (int, magnitude), K_coeff (float, the coefficient narrowed to 32 bits)
//   DateTimeValue:  K_day, K_month, K_year, K_hour, K_minute, K_second, K_millisecond (ints)
class PPFS {
public:
    PPFS() = delete;

    // Writes K_mag, then K_coeff.
    static void SetAlphaN(KeyValueStore& store, std::string_view key, const BigNumber& value);
    // The stored number when K_mag is present (a missing K_coeff reads as 0), else `defaultValue`.
    static BigNumber GetAlphaN(const KeyValueStore& store, std::string_view key, double defaultValue);
    // Whether K_mag is present; K_coeff is not looked at.
    static bool HasAlphaNKey(const KeyValueStore& store, std::string_view key);
    // Deletes K_mag, then K_coeff, when K_mag is present; otherwise nothing.
    static void DeleteAlphaNKey(KeyValueStore& store, std::string_view key);

    // Writes day, month, year, hour, minute, second, millisecond, in that order.
    static void SetDateTime(KeyValueStore& store, std::string_view key, const DateTimeValue& value);
    // The stored date and time when K_year is present, with 0 milliseconds (they are not read back);
    // otherwise now minus one day. Stored parts that form no valid date and time (a damaged save, a
    // missing month) give the same now-minus-one-day, with one line in `log`.
    static DateTimeValue GetDateTime(const KeyValueStore& store, std::string_view key, DebugLog& log);
    // Whether K_day is present (GetDateTime looks at K_year; SetDateTime always writes both).
    static bool HasDateTimeKey(const KeyValueStore& store, std::string_view key);
};

}  // namespace Orvane::MoreStuff
