// KeyValueStore - the persistent store of integers, floats and strings by key.
//
// One key holds one value of one kind; writing a key with another kind replaces it. A read of an absent
// key, or of a key that holds another kind, returns the caller's default. Every write is durable when
// the call returns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};
