// SqliteSaveFile - tells an empty, a current, a foreign and a damaged save database apart.
#include "platform/store/SqliteSaveFile.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/store/SqliteHandles.h"

namespace {

// One table for every key. `value` holds an INTEGER for an int key, the IEEE-754 bit pattern of a
// float key as an INTEGER (SQLite stores NaN as NULL and may drop the sign of -0.0 in a REAL, so bits
// are the only exact form), and TEXT for a string key. STRICT refuses values of the wrong column type;
// WITHOUT ROWID keeps the key as the table's own b-tree instead of a second index.
std::string CreateLayoutSql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE kv ("
           " key TEXT PRIMARY KEY NOT NULL,"
           " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
           " value ANY NOT NULL"
           ") STRICT, WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(kSaveApplicationId) + ";PRAGMA user_version = " + std::to_string(kSaveSchemaVersion) +
           ";COMMIT;";
}

// The columns of kv as pragma_table_info names them, in order.
const std::vector<std::string> kExpectedColumns = {"key TEXT", "kind TEXT", "value ANY"};

SaveFileVerdict Ready() { return {}; }

SaveFileVerdict Damaged(std::string reason) { return {SaveFileVerdict::Kind::Damaged, std::move(reason)}; }

// A damaged file reports itself as "not a database" or "malformed"; every other error (busy, I/O,
// permissions) says nothing about the file's content, so that file is left where it is.
SaveFileVerdict FromSqliteError(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? SaveFileVerdict::Kind::Damaged : SaveFileVerdict::Kind::Unusable, sqlite3_errmsg(db)};
}

// Runs `sql` and collects the first column of every row as text. Returns the SQLite result code.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    rows.clear();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        rows.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace

SaveFileVerdict PrepareSaveFile(sqlite3* db, bool readOnly) {
    // The first read of the header is where a file of random bytes shows itself (SQLITE_NOTADB).
    std::vector<std::string> applicationId, version, objects, columns, integrity;
    if (int rc = QueryColumn(db, "PRAGMA application_id", applicationId); rc != SQLITE_OK)
        return FromSqliteError(db, rc);
    if (int rc = QueryColumn(db, "PRAGMA user_version", version); rc != SQLITE_OK) return FromSqliteError(db, rc);
    if (int rc = QueryColumn(db, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY type, name", objects);
        rc != SQLITE_OK)
        return FromSqliteError(db, rc);

    const bool empty = applicationId == std::vector<std::string>{"0"} && version == std::vector<std::string>{"0"} &&
                       objects.empty();
    if (!empty) {
        if (applicationId != std::vector<std::string>{std::to_string(kSaveApplicationId)})
            return Damaged(objects.empty() ? "it is an SQLite file of another program"
                                           : "it is an SQLite file of another program, holding " + Joined(objects));
        const std::string ours = std::to_string(kSaveSchemaVersion);
        if (version != std::vector<std::string>{ours})
            return Damaged("its layout version is " + Joined(version) + ", this build reads version " + ours);
        // Only our one table: an added trigger, view or index would run or change our statements.
        if (objects != std::vector<std::string>{"table kv"})
            return Damaged("it holds " + Joined(objects) + " instead of just table kv");
        if (int rc = QueryColumn(db, "SELECT name || ' ' || type FROM pragma_table_info('kv') ORDER BY cid", columns);
            rc != SQLITE_OK)
            return FromSqliteError(db, rc);
        if (columns != kExpectedColumns)
            return Damaged("its table kv has columns (" + Joined(columns) + ") instead of (" +
                           Joined(kExpectedColumns) + ")");
        if (int rc = QueryColumn(db, "PRAGMA integrity_check(3)", integrity); rc != SQLITE_OK)
            return FromSqliteError(db, rc);
        if (integrity != std::vector<std::string>{"ok"}) return Damaged("integrity check failed: " + Joined(integrity));
    }

    if (readOnly) return Ready();
    // WAL: a commit is one append and one fsync of the log, where a rollback journal needs several
    // fsyncs of two files; FULL syncs the log at every commit, so a write survives power loss as well.
    if (int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        return FromSqliteError(db, rc);
    if (empty) {
        if (int rc = sqlite3_exec(db, CreateLayoutSql().c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            SaveFileVerdict verdict = FromSqliteError(db, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return verdict;
        }
    }
    return Ready();
}

std::optional<MemoryStore::Value> DecodeSaveValue(sqlite3_stmt* row, int column) {
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (!kind) return std::nullopt;
    const int type = sqlite3_column_type(row, column + 1);
    if (std::strcmp(kind, kKindInt) == 0 && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, column + 1);
        // Only a hand-edited file holds more than 32 bits here; such a value is not ours to narrow.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(value);
    }
    if (std::strcmp(kind, kKindFloat) == 0 && type == SQLITE_INTEGER) {
        const sqlite3_int64 bits = sqlite3_column_int64(row, column + 1);
        if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    }
    if (std::strcmp(kind, kKindString) == 0 && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column + 1));
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column + 1)));
    }
    return std::nullopt;
}

int ReadSaveValues(sqlite3* db, MemoryStore& into) {
    std::vector<std::string> tables;
    if (int rc = QueryColumn(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", tables);
        rc != SQLITE_OK || tables.empty())
        return rc;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv", -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const std::string keyText(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        const std::optional<MemoryStore::Value> value = DecodeSaveValue(raw, 1);
        if (!value) continue;
        if (const int* i = std::get_if<int>(&*value)) into.SetInt(keyText, *i);
        else if (const float* f = std::get_if<float>(&*value)) into.SetFloat(keyText, *f);
        else into.SetString(keyText, std::get<std::string>(*value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}
