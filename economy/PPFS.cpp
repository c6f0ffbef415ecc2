// PPFS - the store layout of large numbers and dates, and the fallback for dates that cannot be read.
#include "economy/PPFS.h"

#include <chrono>
#include <string>

#include "platform/core/DebugLog.h"
#include "platform/store/KeyValueStore.h"

namespace Orvane::MoreStuff {

namespace {

std::string Key(std::string_view key, std::string_view suffix) {
    std::string out(key);
    out += suffix;
    return out;
}

DateTimeValue OneDayBeforeNow() { return DateTimeValue::Now() - std::chrono::hours{24}; }

}  // namespace

void PPFS::SetAlphaN(KeyValueStore& store, std::string_view key, const BigNumber& value) {
    // One batch, so that a save cut off half way never pairs a new magnitude with an old coefficient.
    store.Apply(StoreBatch()
                    .SetInt(Key(key, "_mag"), value.Magnitude())
                    .SetFloat(Key(key, "_coeff"), static_cast<float>(value.Coefficient())));
}

BigNumber PPFS::GetAlphaN(const KeyValueStore& store, std::string_view key, double defaultValue) {
    if (!HasAlphaNKey(store, key)) return BigNumber(defaultValue);
    const double coefficient = store.GetFloat(Key(key, "_coeff"), 0);
    return BigNumber(coefficient, store.GetInt(Key(key, "_mag")));
}

bool PPFS::HasAlphaNKey(const KeyValueStore& store, std::string_view key) { return store.HasKey(Key(key, "_mag")); }

void PPFS::DeleteAlphaNKey(KeyValueStore& store, std::string_view key) {
    if (!HasAlphaNKey(store, key)) return;
    store.Apply(StoreBatch().DeleteKey(Key(key, "_mag")).DeleteKey(Key(key, "_coeff")));
}

void PPFS::SetDateTime(KeyValueStore& store, std::string_view key, const DateTimeValue& value) {
    store.Apply(StoreBatch()
                    .SetInt(Key(key, "_day"), value.day)
                    .SetInt(Key(key, "_month"), value.month)
                    .SetInt(Key(key, "_year"), value.year)
                    .SetInt(Key(key, "_hour"), value.hour)
                    .SetInt(Key(key, "_minute"), value.minute)
                    .SetInt(Key(key, "_second"), value.second)
                    .SetInt(Key(key, "_millisecond"), value.millisecond));
}

DateTimeValue PPFS::GetDateTime(const KeyValueStore& store, std::string_view key, DebugLog& log) {
    if (!store.HasKey(Key(key, "_year"))) return OneDayBeforeNow();
    DateTimeValue stored;
    stored.year = store.GetInt(Key(key, "_year"), 0);
    stored.month = store.GetInt(Key(key, "_month"), 0);
    stored.day = store.GetInt(Key(key, "_day"), 0);
    stored.hour = store.GetInt(Key(key, "_hour"), 0);
    stored.minute = store.GetInt(Key(key, "_minute"), 0);
    stored.second = store.GetInt(Key(key, "_second"), 0);
    stored.millisecond = 0;
    if (stored.IsValid()) return stored;
    // A damaged save must not stop the game: read it as if it had never been written.
    log.Write("PPFS: the date stored under \"" + std::string(key) + "\" is not a valid date and time (" +
              stored.ToString() + "); using one day before now instead");
    return OneDayBeforeNow();
}

bool PPFS::HasDateTimeKey(const KeyValueStore& store, std::string_view key) { return store.HasKey(Key(key, "_day")); }

}  // namespace Orvane::MoreStuff
