// MemoryStore - one map from key to a value of one kind; a read of another kind gives the default.
#include "platform/store/MemoryStore.h"

#include <type_traits>

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void MemoryStore::SetInt(std::string_view key, int value) { Set(key, value); }
void MemoryStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void MemoryStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() { values_.clear(); }

void MemoryStore::Apply(const StoreBatch& batch) {
    for (const StoreBatch::Write& write : batch.Writes()) {
        if (std::holds_alternative<StoreBatch::Delete>(write.value)) {
            DeleteKey(write.key);
            continue;
        }
        std::visit(
            [&](const auto& value) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, StoreBatch::Delete>) Set(write.key, value);
            },
            write.value);
    }
}

void MemoryStore::Set(std::string_view key, Value value) {
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

template <typename T>
const T* MemoryStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}
