// MemoryStore - a KeyValueStore held in memory only: for tests, and the fallback when no save file works.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/store/KeyValueStore.h"

class MemoryStore final : public KeyValueStore {
public:
    using Values = std::map<std::string, Value, std::less<>>;  // std::less<> lets string_view keys look up

    std::optional<Value> Read(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;

    void Apply(const StoreBatch& batch) override;
    bool IsSaveFailing() const override { return false; }

    // Every key and its value, in key order.
    const Values& Entries() const { return values_; }

private:
    void Set(std::string_view key, Value value);

    Values values_;
};
