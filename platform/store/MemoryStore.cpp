// MemoryStore - one map from key to a value of one kind; a read of another kind gives the default.
#include "platform/store/MemoryStore.h"

#include <type_traits>

// Keeps the values in an ordered map and applies a batch write by write, so the last write to a
// key wins.
std::optional<KeyValueStore::Value> MemoryStore::Read(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStore::DeleteAll() { values_.clear(); }

void MemoryStore::Apply(const StoreBatch& batch) {
    for (const StoreBatch::Write& write : batch.Writes()) {
        if (std::holds_alternative<StoreBatch::Delete>(write.value)) {
            // Deleting an absent key changes nothing.
            if (auto it = values_.find(write.key); it != values_.end()) values_.erase(it);
            continue;
        }
        std::visit(
            [&](const auto& value) {
                // std::visit compiles this lambda for Delete as well, which is no Value, so the
                // constexpr test removes the call there.
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, StoreBatch::Delete>) Set(write.key, value);
            },
            write.value);
    }
}

// Replaces the whole variant, so a key can change kind; a std::string key is built only for a new
// entry.
void MemoryStore::Set(std::string_view key, Value value) {
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}
