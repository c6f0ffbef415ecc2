// SqliteSaveFile - the layout of a wordrun save database and the checks an opened file must pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

// Stamped into the file header so that a save is told apart from any other SQLite file ("WRDR").
inline constexpr int kSaveApplicationId = 0x57524452;
// Bumped whenever the table layout changes; a file with a newer version is not ours to rewrite.
inline constexpr int kSaveSchemaVersion = 2;

// The values of the `kind` column: which getter a key answers.
inline constexpr const char* kKindInt = "int";
inline constexpr const char* kKindFloat = "float";
inline constexpr const char* kKindString = "string";

// How an opened database file turned out.
struct SaveFileVerdict {
    enum class Kind {
        Ready,    // ours (or was empty and now is), intact, ready for the store's statements
        Damaged,  // not SQLite, another program's data, an incompatible layout or a failed integrity check
        Unusable  // could not be read or written at all (busy, I/O error, no permission, a folder...)
    };
    Kind kind = Kind::Ready;
    std::string reason;    // for the log line; empty when ready
    bool salvage = false;  // damaged, yet the rows whose sums hold can be read and kept
    bool unchecked = false;  // ready, but an older layout without sums (opened read-only, so not upgraded)
};

// Checks that `db` holds a wordrun save this build can read and runs the integrity check. Unless
// `readOnly`, creates the layout in an empty database and turns on write-ahead logging with full sync.
SaveFileVerdict PrepareSaveFile(sqlite3* db, bool readOnly = false);

// The check kept with each row: a hash of its key, kind and value.
std::int64_t SaveRowSum(std::string_view key, const MemoryStore::Value& value);

// The value of the row `key` whose kind is in column `column`, its value in the next one and (when
// `checked`) its sum in the one after; nullopt when they do not agree (a value of the wrong type or
// range for its kind, or a sum that does not match).
std::optional<MemoryStore::Value> DecodeSaveValue(sqlite3_stmt* row, int column, std::string_view key, bool checked);

// Reads every well-formed row of a save into `into`, skipping rows that fail their check. Returns the
// SQLite result code; rows read before an error stay in `into`. No table yet reads as no rows.
int ReadSaveValues(sqlite3* db, bool checked, MemoryStore& into);
