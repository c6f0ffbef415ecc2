// KeyValueStore - the persistent store of integers, floats and strings by key.
//
// One key holds one value of one kind; writing a key with another kind replaces it. A read of an absent
// key, or of a key that holds another kind, returns the caller's default. Every write is durable when
// the call returns; a batch is durable as a whole (after a crash, all of its writes or none of them).
//
// When the backing storage stops taking writes (read-only, locked, full), a store keeps every value in
// memory for the rest of the session, so play goes on, and IsSaveFailing turns true.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/StoreBatch.h"

// A store implements Read, HasKey, DeleteAll, Apply and IsSaveFailing; the typed calls are written once
// here on top of them (a single write is a batch of one).
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~KeyValueStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value) { Apply(StoreBatch().SetInt(key, value)); }
    void SetFloat(std::string_view key, float value) { Apply(StoreBatch().SetFloat(key, value)); }
    void SetString(std::string_view key, std::string_view value) { Apply(StoreBatch().SetString(key, value)); }
    void DeleteKey(std::string_view key) { Apply(StoreBatch().DeleteKey(key)); }

    // The value under `key`, of whichever kind it was written as; nothing for an absent key.
    virtual std::optional<Value> Read(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteAll() = 0;

    // Applies the batch's writes in order, all in one transaction.
    virtual void Apply(const StoreBatch& batch) = 0;
    // True while values meant for storage are kept for this session only, because storage refuses them.
    // A store that never promised to keep anything (in memory by design) answers false.
    virtual bool IsSaveFailing() const = 0;
};
