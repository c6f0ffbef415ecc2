// MemoryStore - a KeyValueStore held in memory only: for tests, and the fallback when no save file works.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/store/KeyValueStore.h"

class MemoryStore final : public KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;  // std::less<> lets string_view keys look up

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void Apply(const StoreBatch& batch) override;
    bool IsSaveFailing() const override { return false; }

    // Every key and its value, in key order.
    const Values& Entries() const { return values_; }

private:
    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    Values values_;
};
