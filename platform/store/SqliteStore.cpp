// SqliteStore - prepared statements over one table; opening moves a bad file aside instead of failing, and
// a file that stops taking writes hands the session over to memory.
#include "platform/store/SqliteStore.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include "platform/store/FileAside.h"

namespace {

constexpr const char* kLookupSql = "SELECT kind, value, sum FROM kv WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO kv (key, kind, value, sum) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value, sum = excluded.sum";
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

// "'a'", "'a', 'b'": the keys a batch wrote, for a log line.
std::string QuotedKeys(const StoreBatch& batch) {
    std::string keys;
    for (const StoreBatch::Write& write : batch.Writes()) keys += (keys.empty() ? "" : ", ") + Quoted(write.key);
    return keys;
}

// A file URI that opens `file` as it is on disk, without locks or the write-ahead log: the last resort
// for a file in a folder where not even a read lock can be taken.
std::string ImmutableUri(const std::string& file) {
    std::string uri = "file:";
    for (unsigned char c : file) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

// --- Opening -------------------------------------------------------------------------------------------

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, DebugLog& log) {
    std::error_code ec;
    // Absolute, so that a name such as ":memory:" or "file:..." is always taken as a file name.
    const std::filesystem::path absolute = path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, ec);
    auto inMemory = [&](const std::string& line) {
        log.Write(line + kMemoryOnly);
        std::unique_ptr<SqliteStore> store = OpenInMemory(log);
        store->filePath_ = absolute.empty() ? path : absolute.string();
        store->saveFailing_ = true;
        return store;
    };
    if (absolute.empty() || ec) return inMemory("STORE: save file path " + Quoted(path) + " is not usable");
    const std::string file = absolute.string();

    std::filesystem::create_directories(absolute.parent_path(), ec);
    if (ec)
        return inMemory("STORE: cannot create folder " + Quoted(absolute.parent_path().string()) + " for save file " +
                        Quoted(file) + " (" + ec.message() + ")");

    SqliteDb db;
    Statements statements;
    SaveFileVerdict verdict = Connect(file, false, db, statements);
    MemoryStore salvaged;  // the values of a damaged file that pass their check, kept in the fresh one
    if (verdict.kind == SaveFileVerdict::Kind::Damaged) {
        if (verdict.salvage && db) ReadSaveValues(db.get(), true, salvaged);
        statements = {};
        db.reset();
        const FileAsideResult aside = MoveFileAside(file, "damaged");
        if (!aside.moved)
            return inMemory("STORE: save file " + Quoted(file) + " is not a usable save (" + verdict.reason +
                            ") and could not be moved aside (" + aside.error + ")");
        const std::size_t kept = salvaged.Entries().size();
        log.Write("STORE: save file " + Quoted(file) + " is not a usable save (" + verdict.reason + "); moved it to " +
                  Quoted(aside.asidePath) + " and started " +
                  (kept ? "a new save with the " + std::to_string(kept) + " values that pass their check"
                        : std::string("an empty save")) +
                  (aside.error.empty() ? "" : " (" + aside.error + ")"));
        verdict = Connect(file, false, db, statements);
    }
    if (verdict.kind == SaveFileVerdict::Kind::Ready && sqlite3_db_readonly(db.get(), "main") == 1)
        verdict = {SaveFileVerdict::Kind::Unusable, "the file cannot be written"};
    if (verdict.kind != SaveFileVerdict::Kind::Ready) {
        statements = {};
        db.reset();
        if (std::filesystem::is_regular_file(absolute, ec)) return OpenReadOnly(file, verdict.reason, log);
        return inMemory("STORE: cannot use save file " + Quoted(file) + " (" + verdict.reason + ")");
    }
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(std::move(db), std::move(statements), file, log));
    store->fileWritable_ = true;
    if (!salvaged.Entries().empty()) {
        store->session_.emplace(std::move(salvaged));
        store->WriteSessionBack();
    }
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInMemory(DebugLog& log) {
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(nullptr, {}, "", log));
    store->session_.emplace();
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenReadOnly(const std::string& file, const std::string& why,
                                                       DebugLog& log) {
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(nullptr, {}, file, log));
    store->session_.emplace();
    store->saveFailing_ = true;
    const std::string cannotWrite = "STORE: cannot write save file " + Quoted(file) + " (" + why + ")";

    std::string readError;
    for (const std::string& name : {file, ImmutableUri(file)}) {
        SqliteDb db;
        Statements unused;
        const SaveFileVerdict verdict = Connect(name, true, db, unused);
        int rc = SQLITE_OK;
        if (verdict.kind == SaveFileVerdict::Kind::Ready)
            rc = ReadSaveValues(db.get(), !verdict.unchecked, *store->session_);
        if (verdict.kind == SaveFileVerdict::Kind::Ready && rc == SQLITE_OK) {
            log.Write(cannotWrite + "; read its " + std::to_string(store->session_->Entries().size()) +
                      " values" + kMemoryOnly);
            return store;
        }
        if (readError.empty()) readError = verdict.kind != SaveFileVerdict::Kind::Ready ? verdict.reason : sqlite3_errstr(rc);
        store->session_->DeleteAll();
    }
    log.Write(cannotWrite + " and cannot read it either (" + readError + ")" + kMemoryOnly);
    return store;
}

SqliteStore::SqliteStore(SqliteDb db, Statements statements, std::string filePath, DebugLog& log)
    : db_(std::move(db)), statements_(std::move(statements)), filePath_(std::move(filePath)), log_(log) {}

SaveFileVerdict SqliteStore::Connect(const std::string& path, bool readOnly, SqliteDb& db, Statements& statements) {
    // NOMUTEX: the store is used from one thread, so SQLite's own locking per call would be wasted.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    db.reset(raw);  // a handle comes back even when opening fails, and must be closed
    if (rc != SQLITE_OK)
        return {SaveFileVerdict::Kind::Unusable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    SaveFileVerdict verdict = PrepareSaveFile(raw, readOnly);
    if (verdict.kind != SaveFileVerdict::Kind::Ready || readOnly) return verdict;
    for (auto [sql, statement] : {std::pair{kLookupSql, &statements.lookup}, std::pair{kUpsertSql, &statements.upsert},
                                  std::pair{kDeleteSql, &statements.remove}, std::pair{kClearSql, &statements.clear}})
        if (Prepare(raw, sql, *statement) != SQLITE_OK)
            return {SaveFileVerdict::Kind::Unusable, sqlite3_errmsg(raw)};
    return verdict;
}

// --- Reads ---------------------------------------------------------------------------------------------

std::optional<KeyValueStore::Value> SqliteStore::Read(std::string_view key) const {
    if (session_) return session_->Read(key);
    StatementUse use(statements_.lookup.get());
    if (!StepLookup(key)) return std::nullopt;
    return DecodeSaveValue(statements_.lookup.get(), 0, key, true);
}

bool SqliteStore::HasKey(std::string_view key) const {
    if (session_) return session_->HasKey(key);
    StatementUse use(statements_.lookup.get());
    return StepLookup(key);
}

bool SqliteStore::StepLookup(std::string_view key) const {
    sqlite3_stmt* s = statements_.lookup.get();
    if (!s) return false;
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        readFailing_ = false;
        return rc == SQLITE_ROW;
    }
    ReportReadFailure(key);
    return false;
}

void SqliteStore::ReportReadFailure(std::string_view key) const {
    if (readFailing_) return;
    readFailing_ = true;
    log_.Write("STORE: could not read key " + Quoted(key) + " in " + Quoted(filePath_) + " (" +
               sqlite3_errmsg(db_.get()) + "); later read errors are not logged until a read succeeds");
}

// --- Writes --------------------------------------------------------------------------------------------

void SqliteStore::Apply(const StoreBatch& batch) {
    if (batch.Empty()) return;
    if (session_) {
        session_->Apply(batch);
        WriteSessionBack();
        return;
    }
    std::string error;
    const bool written = InTransaction(
        [&] {
            for (const StoreBatch::Write& write : batch.Writes())
                if (!WriteEntry(write.key, write.value)) return false;
            return true;
        },
        error);
    if (!written) KeepInMemory("write " + std::string(batch.Writes().size() > 1 ? "keys " : "key ") + QuotedKeys(batch),
                               error, [&](MemoryStore& memory) { memory.Apply(batch); });
}

void SqliteStore::DeleteAll() {
    if (session_) {
        session_->DeleteAll();
        WriteSessionBack();
        return;
    }
    std::string error;
    const bool written = InTransaction(
        [&] {
            StatementUse use(statements_.clear.get());
            return sqlite3_step(statements_.clear.get()) == SQLITE_DONE;
        },
        error);
    if (!written) KeepInMemory("delete every key", error, [](MemoryStore& memory) { memory.DeleteAll(); });
}

bool SqliteStore::WriteEntry(std::string_view key, const StoreBatch::Value& value) {
    const bool remove = std::holds_alternative<StoreBatch::Delete>(value);
    sqlite3_stmt* s = remove ? statements_.remove.get() : statements_.upsert.get();
    StatementUse use(s);
    int rc = BindText(s, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 2, kKindInt, -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, *i);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 4, SaveRowSum(key, *i));
    } else if (const float* f = std::get_if<float>(&value)) {
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 2, kKindFloat, -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 4, SaveRowSum(key, *f));
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 2, kKindString, -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = BindText(s, 3, *text);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 4, SaveRowSum(key, *text));
    }
    return rc == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
}

bool SqliteStore::InTransaction(const std::function<bool()>& body, std::string& error) {
    sqlite3* db = db_.get();
    if (!db) {
        error = "no file is open";
        return false;
    }
    // IMMEDIATE takes the write lock first, so a busy file fails here rather than half way through.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK && body() &&
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error = sqlite3_errmsg(db);
    // A failed COMMIT can leave the transaction open; a failed BEGIN leaves none (the error is ignored).
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqliteStore::KeepInMemory(const std::string& what, const std::string& error,
                               const std::function<void(MemoryStore&)>& change) {
    MemoryStore& memory = session_.emplace();
    const int rc = ReadSaveValues(db_.get(), true, memory);
    change(memory);
    saveFailing_ = true;
    log_.Write("STORE: could not " + what + " in " + Quoted(filePath_) + " (" + error + ")" + kMemoryOnly +
               (rc == SQLITE_OK ? "" : std::string(" (some values could not be read back: ") + sqlite3_errstr(rc) + ")") +
               "; each later write tries the file again");
}

bool SqliteStore::WriteSessionBack() {
    if (!fileWritable_ || !db_ || !session_) return false;
    // A game frame must not stall on a lock that already made a write fail: try once, without waiting.
    sqlite3_busy_timeout(db_.get(), 0);
    std::string error;
    const bool written = InTransaction(
        [&] {
            {
                StatementUse use(statements_.clear.get());
                if (sqlite3_step(statements_.clear.get()) != SQLITE_DONE) return false;
            }
            for (const auto& [key, value] : session_->Entries()) {
                const StoreBatch::Value entry = std::visit([](const auto& v) { return StoreBatch::Value(v); }, value);
                if (!WriteEntry(key, entry)) return false;
            }
            return true;
        },
        error);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    if (!written) return false;
    // NOTE: the file now holds this session's values; a write that another running copy of the game made
    // to the same file while this one was cut off is replaced.
    session_.reset();
    if (saveFailing_) log_.Write("STORE: save file " + Quoted(filePath_) + " takes writes again; progress is saved again");
    saveFailing_ = false;
    return true;
}
