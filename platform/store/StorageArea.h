// StorageArea - a place outside the program that keeps texts by key and may refuse them: the browser's
// localStorage (refused in some private windows, full at its quota), or a map in tests.
#pragma once

#include <optional>
#include <string>

class StorageArea {
public:
    virtual ~StorageArea() = default;

    struct ReadResult {
        bool refused = false;               // the storage cannot be used at all
        std::optional<std::string> text{};  // absent when nothing is kept under the key
    };
    virtual ReadResult Read(const std::string& key) = 0;
    // Replaces the text under `key` as one write; false when the storage refuses it.
    virtual bool Write(const std::string& key, const std::string& text) = 0;
};
