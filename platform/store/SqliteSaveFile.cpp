// SqliteSaveFile - tells an empty, a current, a foreign and a damaged save database apart.
#include "platform/store/SqliteSaveFile.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/store/SqliteHandles.h"

namespace {

// One table for every key. `value` holds an INTEGER for an int key, the IEEE-754 bit pattern of a
// float key as an INTEGER (SQLite stores NaN as NULL and may drop the sign of -0.0 in a REAL, so bits
// are the only exact form), and TEXT for a string key. `sum` is SaveRowSum of the row: SQLite's own
// checks see a damaged page but not a changed byte inside a value or a key. STRICT refuses values of
// the wrong column type; WITHOUT ROWID keeps the key as the table's own b-tree instead of a second index.
std::string CreateLayoutSql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE kv ("
           " key TEXT PRIMARY KEY NOT NULL,"
           " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
           " value ANY NOT NULL,"
           " sum INTEGER NOT NULL"
           ") STRICT, WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(kSaveApplicationId) + ";PRAGMA user_version = " + std::to_string(kSaveSchemaVersion) +
           ";COMMIT;";
}

// Version 1 had no `sum`; its rows are trusted once and given their sum.
constexpr int kUncheckedSchemaVersion = 1;
const std::vector<std::string> kUncheckedColumns = {"key TEXT", "kind TEXT", "value ANY"};

// The columns of kv as pragma_table_info names them, in order.
const std::vector<std::string> kExpectedColumns = {"key TEXT", "kind TEXT", "value ANY", "sum INTEGER"};

SaveFileVerdict Ready() { return {}; }

SaveFileVerdict Damaged(std::string reason, bool salvage = false) {
    SaveFileVerdict verdict{SaveFileVerdict::Kind::Damaged, std::move(reason)};
    verdict.salvage = salvage;
    return verdict;
}

// Errors that say nothing about the file's content (busy, locked, I/O, permissions, memory) leave the
// file where it is; every other error met while reading it (not a database, malformed, an unsupported
// file format, a broken schema) means the bytes themselves are wrong, so the file is set aside.
SaveFileVerdict FromSqliteError(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const bool circumstance = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR ||
                              primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY ||
                              primary == SQLITE_NOMEM || primary == SQLITE_FULL || primary == SQLITE_AUTH ||
                              primary == SQLITE_INTERRUPT || primary == SQLITE_NOLFS;
    return {circumstance ? SaveFileVerdict::Kind::Unusable : SaveFileVerdict::Kind::Damaged, sqlite3_errmsg(db)};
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

// The value of a row from its kind and value columns, without looking at its sum.
std::optional<MemoryStore::Value> DecodeUnchecked(sqlite3_stmt* row, int column) {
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

// FNV-1a, 64 bits, over the bytes given.
std::uint64_t Fnv(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001B3ull;
    return hash;
}

// Reads the rows of kv into `into`, checking each row's sum when `checked`; returns the SQLite result
// code and counts the rows that fail in `failed` (their keys, as far as they can be read, in `failedKeys`).
int ReadRows(sqlite3* db, bool checked, MemoryStore& into, std::vector<std::string>& failedKeys) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, checked ? "SELECT key, kind, value, sum FROM kv" : "SELECT key, kind, value FROM kv",
                                -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const std::string keyText(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        const std::optional<MemoryStore::Value> value = DecodeSaveValue(raw, 1, keyText, checked);
        if (!value) {
            failedKeys.push_back(keyText);
            continue;
        }
        if (const int* i = std::get_if<int>(&*value)) into.SetInt(keyText, *i);
        else if (const float* f = std::get_if<float>(&*value)) into.SetFloat(keyText, *f);
        else into.SetString(keyText, std::get<std::string>(*value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Gives every row of a version 1 file its sum, in one transaction with the layout change.
int AddSums(sqlite3* db) {
    MemoryStore rows;
    std::vector<std::string> unreadable;
    int rc = ReadRows(db, false, rows, unreadable);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE; ALTER TABLE kv ADD COLUMN sum INTEGER NOT NULL DEFAULT 0;", nullptr, nullptr,
                      nullptr);
    sqlite3_stmt* raw = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "UPDATE kv SET sum = ?2 WHERE key = ?1", -1, &raw, nullptr);
    SqliteStatement update(raw);
    for (const auto& [key, value] : rows.Entries()) {
        if (rc != SQLITE_OK) break;
        rc = sqlite3_bind_text64(raw, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(raw, 2, SaveRowSum(key, value));
        if (rc == SQLITE_OK) rc = sqlite3_step(raw) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        sqlite3_reset(raw);
    }
    update.reset();
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(kSaveSchemaVersion) + "; COMMIT;").c_str(),
                          nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// The database file's size is whole pages (a file cut short by even one byte is not).
std::optional<std::string> SizeProblem(sqlite3* db) {
    const char* file = sqlite3_db_filename(db, "main");
    std::vector<std::string> pageSize;
    if (!file || !*file || QueryColumn(db, "PRAGMA page_size", pageSize) != SQLITE_OK || pageSize.size() != 1)
        return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    const auto page = std::stoull(pageSize[0]);
    if (ec || page == 0 || size % page == 0) return std::nullopt;
    return "its size, " + std::to_string(size) + " bytes, is not a whole number of " + pageSize[0] + "-byte pages";
}

}  // namespace

std::int64_t SaveRowSum(std::string_view key, const MemoryStore::Value& value) {
    std::uint64_t hash = Fnv(0xCBF29CE484222325ull, key);
    hash = Fnv(hash, std::string_view("\0", 1));
    if (const int* i = std::get_if<int>(&value)) {
        const auto bits = static_cast<std::uint32_t>(*i);
        const char bytes[] = {'i', static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                              static_cast<char>(bits >> 24)};
        hash = Fnv(hash, std::string_view(bytes, sizeof bytes));
    } else if (const float* f = std::get_if<float>(&value)) {
        const auto bits = std::bit_cast<std::uint32_t>(*f);
        const char bytes[] = {'f', static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                              static_cast<char>(bits >> 24)};
        hash = Fnv(hash, std::string_view(bytes, sizeof bytes));
    } else {
        hash = Fnv(Fnv(hash, "s"), std::get<std::string>(value));
    }
    return std::bit_cast<std::int64_t>(hash);
}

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
    bool unchecked = false;
    if (!empty) {
        if (applicationId != std::vector<std::string>{std::to_string(kSaveApplicationId)})
            return Damaged(objects.empty() ? "it is an SQLite file of another program"
                                           : "it is an SQLite file of another program, holding " + Joined(objects));
        const std::string ours = std::to_string(kSaveSchemaVersion);
        unchecked = version == std::vector<std::string>{std::to_string(kUncheckedSchemaVersion)};
        if (version != std::vector<std::string>{ours} && !unchecked)
            return Damaged("its layout version is " + Joined(version) + ", this build reads version " + ours);
        // Only our one table: an added trigger, view or index would run or change our statements.
        if (objects != std::vector<std::string>{"table kv"})
            return Damaged("it holds " + Joined(objects) + " instead of just table kv");
        if (int rc = QueryColumn(db, "SELECT name || ' ' || type FROM pragma_table_info('kv') ORDER BY cid", columns);
            rc != SQLITE_OK)
            return FromSqliteError(db, rc);
        const std::vector<std::string>& expected = unchecked ? kUncheckedColumns : kExpectedColumns;
        if (columns != expected)
            return Damaged("its table kv has columns (" + Joined(columns) + ") instead of (" + Joined(expected) + ")");
        if (std::optional<std::string> problem = SizeProblem(db)) return Damaged(*problem, true);
        if (int rc = QueryColumn(db, "PRAGMA integrity_check(3)", integrity); rc != SQLITE_OK)
            return FromSqliteError(db, rc);
        if (integrity != std::vector<std::string>{"ok"})
            return Damaged("integrity check failed: " + Joined(integrity), true);
        if (!unchecked) {
            MemoryStore rows;
            std::vector<std::string> failed;
            if (int rc = ReadRows(db, true, rows, failed); rc != SQLITE_OK) return FromSqliteError(db, rc);
            if (!failed.empty()) {
                std::vector<std::string> quoted;
                for (const std::string& key : failed) quoted.push_back("'" + key + "'");
                return Damaged(std::to_string(failed.size()) + (failed.size() == 1 ? " value fails" : " values fail") +
                                   " its check (" + Joined(quoted) + ")",
                               true);
            }
        }
    }

    SaveFileVerdict ready = Ready();
    ready.unchecked = unchecked;
    if (readOnly) return ready;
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
    if (unchecked) {
        if (int rc = AddSums(db); rc != SQLITE_OK) return FromSqliteError(db, rc);
        ready.unchecked = false;
    }
    return ready;
}

std::optional<MemoryStore::Value> DecodeSaveValue(sqlite3_stmt* row, int column, std::string_view key, bool checked) {
    std::optional<MemoryStore::Value> value = DecodeUnchecked(row, column);
    if (!value || !checked) return value;
    if (sqlite3_column_type(row, column + 2) != SQLITE_INTEGER) return std::nullopt;
    if (sqlite3_column_int64(row, column + 2) != SaveRowSum(key, *value)) return std::nullopt;
    return value;
}

int ReadSaveValues(sqlite3* db, bool checked, MemoryStore& into) {
    std::vector<std::string> tables;
    if (int rc = QueryColumn(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", tables);
        rc != SQLITE_OK || tables.empty())
        return rc;
    std::vector<std::string> failed;
    return ReadRows(db, checked, into, failed);
}
