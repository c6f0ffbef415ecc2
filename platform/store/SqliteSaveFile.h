// SqliteSaveFile - the layout of a wordrun save database and the checks an opened file must pass.
#pragma once

#include <string>

struct sqlite3;

// Stamped into the file header so that a save is told apart from any other SQLite file ("WRDR").
inline constexpr int kSaveApplicationId = 0x57524452;
// Bumped whenever the table layout changes; a file with a newer version is not ours to rewrite.
inline constexpr int kSaveSchemaVersion = 1;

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
    std::string reason;  // for the log line; empty when ready
};

// Checks that `db` holds a wordrun save this build can read, creating the layout in an empty database,
// runs the integrity check and turns on write-ahead logging with full sync.
SaveFileVerdict PrepareSaveFile(sqlite3* db);
