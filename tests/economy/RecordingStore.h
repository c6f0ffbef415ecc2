// RecordingStore - an in-memory KeyValueStore that also notes every read, write and delete, in order (a
// single write is a batch of one).
#pragma once

#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"

class RecordingStore final : public KeyValueStore {
public:
    // "Read gold_mag", "Apply(SetInt gold_mag)", "DeleteAll ", ... (reads too, hence mutable)
    mutable std::vector<std::string> calls;
    MemoryStore values;

    std::optional<Value> Read(std::string_view key) const override {
        Note("Read", key);
        return values.Read(key);
    }
    bool HasKey(std::string_view key) const override { return values.HasKey(key); }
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
