// PuzzleWorld - a headless world on a content folder for playing chosen puzzle levels: the game's
// component types and asset kinds, the build's generated clips, an in-memory save and a fixed frame.
// The validator proves levels with it; benchmarks time them with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"

class KeyValueStore;

class PuzzleWorld {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    // The puzzle scene's build index.
    static constexpr int kPuzzleScene = 1;

    PuzzleWorld(std::filesystem::path contentRoot, std::filesystem::path generatedRoot, std::uint64_t seed);
    PuzzleWorld(const PuzzleWorld&) = delete;
    PuzzleWorld& operator=(const PuzzleWorld&) = delete;

    // Reads builds/NAME.json; false, with Error() set, when it cannot be read.
    bool UseBuild(const std::string& build);
    // Loads the puzzle scene afresh for catalogue entry `index`, as for a player who reached it (the
    // stored "PLAYED_LEVEL" is `index`, "LEVEL" is index + 1). False, with Error() set, when the scene
    // does not load.
    bool LoadLevel(int index);
    // One frame of kFrameSeconds.
    void Step() { world_.Step(kFrameSeconds); }

    World& GetWorld() { return world_; }
    AssetLoader& Assets() { return assets_; }
    KeyValueStore& Progress() { return world_.Store(); }
    const std::string& Error() const { return error_; }

private:
    ComponentRegistry registry_;
    AssetLoader assets_;  // before the world, which refers to it until it goes
    World world_;
    std::string error_;
};
