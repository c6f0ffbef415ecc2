// SqliteStore - the native KeyValueStore: one SQLite file, every write committed before the call returns.
//
// Open never fails: a damaged or foreign file is moved aside and a fresh one started; a file that can be
// read but not written is read, and the session goes on from its values in memory; when no file can be
// used at all, the store lives in memory for this session. Either way one tagged log line says so.
// A write the file refuses later (locked, read-only, disk full) moves the session to memory the same way:
// the file keeps its last whole state, and each later write first tries to bring the file up to date.
// Use from one thread at a time (the main thread); `log` must outlive the store.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DebugLog.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteHandles.h"
#include "platform/store/SqliteSaveFile.h"

class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the save file at `path`, creating its folders.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, DebugLog& log);
    // A store of the same behaviour that keeps nothing after it is gone (and never says it fails to save).
    static std::unique_ptr<SqliteStore> OpenInMemory(DebugLog& log);

    std::optional<Value> Read(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;

    void Apply(const StoreBatch& batch) override;
    bool IsSaveFailing() const override { return saveFailing_; }

    // The save file asked for; empty for a store made in memory.
    const std::string& FilePath() const { return filePath_; }
    // Whether writes go to the file right now (not to this session's memory).
    bool IsPersistent() const { return db_ && !session_; }

private:
    struct Statements {
        SqliteStatement lookup;  // SELECT kind, value ... WHERE key = ?1
        SqliteStatement upsert;  // INSERT ... ON CONFLICT (key) DO UPDATE
        SqliteStatement remove;  // DELETE ... WHERE key = ?1
        SqliteStatement clear;   // DELETE FROM kv
    };

    SqliteStore(SqliteDb db, Statements statements, std::string filePath, DebugLog& log);

    // Opens `path`, checks or creates the layout and prepares the statements (only the lookup when
    // `readOnly`).
    static SaveFileVerdict Connect(const std::string& path, bool readOnly, SqliteDb& db, Statements& statements);
    // Opens a file that cannot be written and takes its values into this session's memory.
    static std::unique_ptr<SqliteStore> OpenReadOnly(const std::string& file, const std::string& why, DebugLog& log);

    // Runs `body` between BEGIN IMMEDIATE and COMMIT; rolls back when either fails. Returns whether it
    // committed; `error` says why not.
    bool InTransaction(const std::function<bool()>& body, std::string& error);
    // Writes one entry of a batch through the prepared statements (inside a transaction).
    bool WriteEntry(std::string_view key, const StoreBatch::Value& value);
    // Makes the file hold exactly this session's values, in one transaction, without waiting for a lock.
    bool WriteSessionBack();
    // Moves the session to memory after the file refused `what`: the file's values, then the refused change.
    void KeepInMemory(const std::string& what, const std::string& error, const std::function<void(MemoryStore&)>& change);

    // Binds `key` to the lookup and steps it; true when the statement stands on the key's row.
    bool StepLookup(std::string_view key) const;
    void ReportReadFailure(std::string_view key) const;

    SqliteDb db_;  // null when no file is open
    Statements statements_;
    std::string filePath_;
    DebugLog& log_;
    std::optional<MemoryStore> session_;  // set while values live in memory: every read and write goes here
    bool saveFailing_ = false;
    bool fileWritable_ = false;            // whether db_ may take writes again (a write-back is worth trying)
    mutable bool readFailing_ = false;     // a read failure was logged and no read has succeeded since
};
