// SqliteStore - prepared statements over one table; opening moves a bad file aside instead of failing.
#include "platform/store/SqliteStore.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "platform/store/FileAside.h"

namespace {

constexpr const char* kLookupSql = "SELECT kind, value FROM kv WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM kv";

// Another running copy of the game may hold the write lock for a moment; wait for it rather than fail.
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kMemoryOnly = "; progress this session is kept in memory only";

// Resets a statement and drops its bindings when the call that used it ends, whichever way it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// An empty string_view may hold a null pointer, which SQLite would bind as NULL instead of "".
// The text is only read during the step that follows, so SQLite need not copy it.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int BindKeyAndKind(sqlite3_stmt* statement, std::string_view key, const char* kind) {
    if (!statement) return SQLITE_MISUSE;
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(statement, 2, kind, -1, SQLITE_STATIC);
    return rc;
}

// Whether the lookup's current row is of `kind` and its value of SQLite type `type`.
bool RowHolds(sqlite3_stmt* statement, const char* kind, int type) {
    const auto* rowKind = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return rowKind && std::strcmp(rowKind, kind) == 0 && sqlite3_column_type(statement, 1) == type;
}

int Prepare(sqlite3* db, const char* sql, SqliteStatement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, DebugLog& log) {
    std::error_code ec;
    // Absolute, so that a name such as ":memory:" or "file:..." is always taken as a file name.
    const std::filesystem::path absolute = path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, ec);
    if (absolute.empty() || ec) {
        log.Write("STORE: save file path " + Quoted(path) + " is not usable" + kMemoryOnly);
        return OpenInMemory(log);
    }
    const std::string file = absolute.string();

    std::filesystem::create_directories(absolute.parent_path(), ec);
    if (ec) {
        log.Write("STORE: cannot create folder " + Quoted(absolute.parent_path().string()) + " for save file " +
                  Quoted(file) + " (" + ec.message() + ")" + kMemoryOnly);
        return OpenInMemory(log);
    }

    SqliteDb db;
    Statements statements;
    SaveFileVerdict verdict = Connect(file, false, db, statements);
    if (verdict.kind == SaveFileVerdict::Kind::Damaged) {
        statements = {};
        db.reset();
        const FileAsideResult aside = MoveFileAside(file, "damaged");
        if (!aside.moved) {
            log.Write("STORE: save file " + Quoted(file) + " is not a usable save (" + verdict.reason +
                      ") and could not be moved aside (" + aside.error + ")" + kMemoryOnly);
            return OpenInMemory(log);
        }
        log.Write("STORE: save file " + Quoted(file) + " is not a usable save (" + verdict.reason + "); moved it to " +
                  Quoted(aside.asidePath) + " and started an empty save" +
                  (aside.error.empty() ? "" : " (" + aside.error + ")"));
        verdict = Connect(file, false, db, statements);
    }
    if (verdict.kind != SaveFileVerdict::Kind::Ready) {
        log.Write("STORE: cannot use save file " + Quoted(file) + " (" + verdict.reason + ")" + kMemoryOnly);
        return OpenInMemory(log);
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(db), std::move(statements), file, log));
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInMemory(DebugLog& log) {
    SqliteDb db;
    Statements statements;
    const SaveFileVerdict verdict = Connect(":memory:", true, db, statements);
    if (verdict.kind != SaveFileVerdict::Kind::Ready) {
        // Reads give their defaults and writes are dropped; the game still runs.
        log.Write("STORE: cannot make an in-memory store either (" + verdict.reason + "); nothing will be kept");
        statements = {};
        db.reset();
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(db), std::move(statements), "", log));
}

SqliteStore::SqliteStore(SqliteDb db, Statements statements, std::string filePath, DebugLog& log)
    : db_(std::move(db)), statements_(std::move(statements)), filePath_(std::move(filePath)), log_(log) {}

SaveFileVerdict SqliteStore::Connect(const std::string& path, bool inMemory, SqliteDb& db, Statements& statements) {
    // NOMUTEX: the store is used from one thread, so SQLite's own locking per call would be wasted.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                      (inMemory ? SQLITE_OPEN_MEMORY : 0);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    db.reset(raw);  // a handle comes back even when opening fails, and must be closed
    if (rc != SQLITE_OK)
        return {SaveFileVerdict::Kind::Unusable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    SaveFileVerdict verdict = PrepareSaveFile(raw);
    if (verdict.kind != SaveFileVerdict::Kind::Ready) return verdict;
    for (auto [sql, statement] : {std::pair{kLookupSql, &statements.lookup}, std::pair{kUpsertSql, &statements.upsert},
                                  std::pair{kDeleteSql, &statements.remove}, std::pair{kClearSql, &statements.clear}})
        if (Prepare(raw, sql, *statement) != SQLITE_OK)
            return {SaveFileVerdict::Kind::Unusable, sqlite3_errmsg(raw)};
    return verdict;
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
    sqlite3_stmt* s = statements_.lookup.get();
    StatementUse use(s);
    if (!StepLookup(key) || !RowHolds(s, kKindInt, SQLITE_INTEGER)) return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(s, 1);
    // Only a hand-edited file holds more than 32 bits here; such a value is not ours to narrow.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
    sqlite3_stmt* s = statements_.lookup.get();
    StatementUse use(s);
    if (!StepLookup(key) || !RowHolds(s, kKindFloat, SQLITE_INTEGER)) return defaultValue;
    const sqlite3_int64 bits = sqlite3_column_int64(s, 1);
    if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return defaultValue;
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite3_stmt* s = statements_.lookup.get();
    StatementUse use(s);
    if (!StepLookup(key) || !RowHolds(s, kKindString, SQLITE_TEXT)) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))) : std::string();
}

void SqliteStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* s = statements_.upsert.get();
    StatementUse use(s);
    int rc = BindKeyAndKind(s, key, kKindInt);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, value);
    FinishWrite(s, rc, "write", key);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* s = statements_.upsert.get();
    StatementUse use(s);
    int rc = BindKeyAndKind(s, key, kKindFloat);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(value));
    FinishWrite(s, rc, "write", key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* s = statements_.upsert.get();
    StatementUse use(s);
    int rc = BindKeyAndKind(s, key, kKindString);
    if (rc == SQLITE_OK) rc = BindText(s, 3, value);
    FinishWrite(s, rc, "write", key);
}

bool SqliteStore::HasKey(std::string_view key) const {
    StatementUse use(statements_.lookup.get());
    return StepLookup(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* s = statements_.remove.get();
    StatementUse use(s);
    FinishWrite(s, s ? BindText(s, 1, key) : SQLITE_MISUSE, "delete", key);
}

void SqliteStore::DeleteAll() {
    sqlite3_stmt* s = statements_.clear.get();
    StatementUse use(s);
    FinishWrite(s, SQLITE_OK, "delete", "(every key)");
}

bool SqliteStore::StepLookup(std::string_view key) const {
    sqlite3_stmt* s = statements_.lookup.get();
    if (!s) return false;
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        failing_ = false;
        return rc == SQLITE_ROW;
    }
    ReportFailure("read", key);
    return false;
}

void SqliteStore::FinishWrite(sqlite3_stmt* statement, int rc, std::string_view action, std::string_view key) {
    if (!statement) return;  // no database at all: said once when the store was made
    // Autocommit: the step is a whole transaction, synced to disk before it returns.
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        failing_ = false;
        return;
    }
    ReportFailure(action, key);
}

void SqliteStore::ReportFailure(std::string_view action, std::string_view key) const {
    if (failing_) return;
    failing_ = true;
    log_.Write("STORE: could not " + std::string(action) + " key " + Quoted(key) + " in " +
               (filePath_.empty() ? std::string("the in-memory store") : Quoted(filePath_)) + " (" +
               sqlite3_errmsg(db_.get()) + "); later store errors are not logged until a store call succeeds");
}
