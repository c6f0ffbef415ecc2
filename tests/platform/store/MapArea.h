// MapArea - a StorageArea in a map that tests share with the store, so they can reopen a save, damage
// it, or make the area refuse reads or writes.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/store/StorageArea.h"

struct MapAreaState {
    std::map<std::string, std::string> texts;
    bool refuseReads = false;
    bool refuseWrites = false;
    int writes = 0;
};

class MapArea final : public StorageArea {
public:
    explicit MapArea(std::shared_ptr<MapAreaState> state) : state_(std::move(state)) {}

    ReadResult Read(const std::string& key) override {
        if (state_->refuseReads) return {.refused = true};
        auto it = state_->texts.find(key);
        return {.refused = false, .text = it == state_->texts.end() ? std::nullopt : std::optional(it->second)};
    }
    bool Write(const std::string& key, const std::string& text) override {
        if (state_->refuseWrites) return false;
        ++state_->writes;
        state_->texts[key] = text;
        return true;
    }

private:
    std::shared_ptr<MapAreaState> state_;
};
