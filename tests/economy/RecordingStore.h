// RecordingStore - an in-memory KeyValueStore that also notes every read, write and delete, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"

class RecordingStore final : public KeyValueStore {
public:
    // "SetInt gold_mag", "GetFloat gold_coeff", "DeleteKey gold_mag", ... (reads too, hence mutable)
    mutable std::vector<std::string> calls;
    MemoryStore values;

    int GetInt(std::string_view key, int defaultValue = 0) const override {
        Note("GetInt", key);
        return values.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0) const override {
        Note("GetFloat", key);
        return values.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        Note("GetString", key);
        return values.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override {
        Note("SetInt", key);
        values.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        Note("SetFloat", key);
        values.SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Note("SetString", key);
        values.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return values.HasKey(key); }
    void DeleteKey(std::string_view key) override {
        Note("DeleteKey", key);
        values.DeleteKey(key);
    }
    void DeleteAll() override {
        Note("DeleteAll", "");
        values.DeleteAll();
    }
    // One note per batch, naming its writes in order: "Apply(SetInt LEVEL, SetInt PLAYED_LEVEL)".
    void Apply(const StoreBatch& batch) override {
        static constexpr const char* kWhat[] = {"SetInt", "SetFloat", "SetString", "DeleteKey"};
        std::string writes;
        for (const StoreBatch::Write& write : batch.Writes())
            writes += (writes.empty() ? "" : ", ") + std::string(kWhat[write.value.index()]) + " " + write.key;
        calls.push_back("Apply(" + writes + ")");
        values.Apply(batch);
    }
    bool IsSaveFailing() const override { return false; }

private:
    void Note(const char* what, std::string_view key) const { calls.push_back(std::string(what) + " " + std::string(key)); }
};
