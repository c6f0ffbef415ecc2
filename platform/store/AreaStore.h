// AreaStore - a KeyValueStore kept as one text in a StorageArea (the web build's save, in the browser's
// localStorage).
//
// The values live in memory; every change rewrites the whole text under one key, so each change is kept
// at once and a batch, like any change, is kept all or nothing. The save is a few keys, so rewriting it
// costs little. When the area refuses a write (full, or refused outright), play goes on from memory and
// IsSaveFailing turns true. A text that cannot be read as a save is set aside under a second key, with a
// log line, and play starts from defaults.
#pragma once

#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StorageArea.h"

class DebugLog;

class AreaStore final : public KeyValueStore {
public:
    // Reads the save under `key` of `area`.
    AreaStore(std::unique_ptr<StorageArea> area, std::string key, DebugLog& log);

    std::optional<Value> Read(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;

    void Apply(const StoreBatch& batch) override;
    bool IsSaveFailing() const override { return failing_; }

    // The text a save of these values is kept as, and the values read back from one (false when the text
    // is no save); public for tests of the format.
    static std::string Encode(const MemoryStore::Values& values);
    static bool Decode(const std::string& text, MemoryStore& into);

private:
    void Persist();

    std::unique_ptr<StorageArea> area_;
    std::string key_;
    DebugLog& log_;
    MemoryStore values_;
    bool failing_ = false;
};
