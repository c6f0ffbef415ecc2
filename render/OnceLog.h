// OnceLog - writes a warning to a world's log the first time its key comes up and never again, so a
// problem that lasts (a missing picture drawn every frame) costs one line.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

class World;

class OnceLog {
public:
    // Writes "RENDER: <line>" unless `key` was written before; true when it wrote.
    bool Write(World& world, std::string_view key, std::string_view line);

private:
    std::unordered_set<std::string> written_;
};
