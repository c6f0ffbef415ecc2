// StoreBatch - writes that belong together (a level number and the level shown with it), applied as one.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Collects writes in order; KeyValueStore::Apply then makes all of them or none of them.
class StoreBatch {
public:
    struct Delete {};
    using Value = std::variant<int, float, std::string, Delete>;
    struct Write {
        std::string key;
        Value value;  // Delete removes the key
    };

    StoreBatch& SetInt(std::string_view key, int value) { return Add(key, value); }
    StoreBatch& SetFloat(std::string_view key, float value) { return Add(key, value); }
    StoreBatch& SetString(std::string_view key, std::string_view value) { return Add(key, std::string(value)); }
    StoreBatch& DeleteKey(std::string_view key) { return Add(key, Delete{}); }

    const std::vector<Write>& Writes() const { return writes_; }
    bool Empty() const { return writes_.empty(); }

private:
    StoreBatch& Add(std::string_view key, Value value) {
        writes_.push_back({std::string(key), std::move(value)});
        return *this;
    }

    std::vector<Write> writes_;
};
