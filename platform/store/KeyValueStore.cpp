// KeyValueStore - the typed reads: a value of another kind reads as the caller's default.
#include "platform/store/KeyValueStore.h"

namespace {

template <typename T>
T ReadAs(const KeyValueStore& store, std::string_view key, T defaultValue) {
    std::optional<KeyValueStore::Value> value = store.Read(key);
    T* typed = value ? std::get_if<T>(&*value) : nullptr;
    return typed ? std::move(*typed) : defaultValue;
}

}  // namespace

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const { return ReadAs(*this, key, defaultValue); }

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return ReadAs(*this, key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReadAs(*this, key, std::string(defaultValue));
}
