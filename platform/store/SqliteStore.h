// SqliteStore - the native KeyValueStore: one SQLite file, every write committed before the call returns.
//
// Open never fails: a damaged or foreign file is moved aside and a fresh one started; when no file can be
// used at all, the store lives in memory for this session. Either way one tagged log line says so.
// Use from one thread at a time (the main thread); `log` must outlive the store.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/DebugLog.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteHandles.h"
#include "platform/store/SqliteSaveFile.h"

class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the save file at `path`, creating its folders.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, DebugLog& log);
    // A store of the same behaviour that keeps nothing after it is gone.
    static std::unique_ptr<SqliteStore> OpenInMemory(DebugLog& log);

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // The save file in use; empty when the store lives in memory only.
    const std::string& FilePath() const { return filePath_; }
    bool IsPersistent() const { return !filePath_.empty(); }

private:
    struct Statements {
        SqliteStatement lookup;  // SELECT kind, value ... WHERE key = ?1
        SqliteStatement upsert;  // INSERT ... ON CONFLICT (key) DO UPDATE
        SqliteStatement remove;  // DELETE ... WHERE key = ?1
        SqliteStatement clear;   // DELETE FROM kv
    };

    SqliteStore(SqliteDb db, Statements statements, std::string filePath, DebugLog& log);

    // Opens `path` (or an in-memory database), checks or creates the layout and prepares the statements.
    static SaveFileVerdict Connect(const std::string& path, bool inMemory, SqliteDb& db, Statements& statements);

    // Binds `key` to the lookup and steps it; true when the statement stands on the key's row.
    bool StepLookup(std::string_view key) const;
    // Steps a bound write; `rc` is the result of binding. Logs a failure.
    void FinishWrite(sqlite3_stmt* statement, int rc, std::string_view action, std::string_view key);
    void ReportFailure(std::string_view action, std::string_view key) const;

    SqliteDb db_;  // null only when not even an in-memory database could be made
    Statements statements_;
    std::string filePath_;
    DebugLog& log_;
    mutable bool failing_ = false;  // a failure was logged and no call has succeeded since (no flood of lines)
};
