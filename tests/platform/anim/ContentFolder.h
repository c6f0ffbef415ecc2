// ContentFolder - a scratch content root for one test: write files into it, load them through an asset
// loader that knows the presentation components and asset kinds; removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/anim/AnimAssets.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/visual/PresentationComponents.h"

class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wordrun-present-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        root_ = pattern;
        RegisterPresentationComponents(registry_);
        loader_ = std::make_unique<AssetLoader>(root_, registry_);
        RegisterAnimAssets(*loader_);
        RegisterAudioAssets(*loader_);
    }
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // Writes `bytes` to `relative` under the root, making folders as needed.
    void Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }

    AssetLoader& Loader() { return *loader_; }

private:
    std::filesystem::path root_;
    ComponentRegistry registry_;
    std::unique_ptr<AssetLoader> loader_;
};
