// OnceLog - the set of keys already written.
#include "render/OnceLog.h"

#include "platform/core/World.h"

bool OnceLog::Write(World& world, std::string_view key, std::string_view line) {
    if (!written_.emplace(key).second) return false;
    world.Log().Write("RENDER: " + std::string(line));
    return true;
}
