// TestWorld - a quiet world for one test: a component registry the test fills, optionally an asset loader
// on a content folder, scenes built from JSON text the way the scene manager builds them, and frames.
// Folder fixtures derive from it and register their folder's components in their constructor.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

struct TestWorld {
    static constexpr const char* kFile = "test.scene";

    ComponentRegistry registry;
    std::unique_ptr<AssetLoader> assets;  // before the world, which refers to it until it goes
    World world;

    TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Builds and activates the root objects listed in `objectsJson` (a JSON array) as if they came from
    // the scene file `file`; throws ContentError, leaving nothing of a refused scene behind.
    std::vector<SceneObject*> Load(const std::string& objectsJson, const std::string& file = kFile);

    // Reads assets, builds and scenes from the content folder at `root`; returns its loader, on which the
    // test registers the asset kinds it needs.
    AssetLoader& UseContent(const std::filesystem::path& root);

    void Frames(int n, float seconds);
};
