// ContentFolder - a scratch content root for one test: write files into it, load them through an asset
// loader that knows the presentation components and asset kinds; removed with everything in it.
#pragma once

#include <memory>
#include <string>

#include "platform/anim/AnimAssets.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/visual/PresentationComponents.h"
#include "support/ScratchFolder.h"

class ContentFolder {
public:
    ContentFolder() {
        RegisterPresentationComponents(registry_);
        loader_ = std::make_unique<AssetLoader>(root_.Path(), registry_);
        RegisterAnimAssets(*loader_);
        RegisterAudioAssets(*loader_);
    }
    // Writes `bytes` to `relative` under the root, making folders as needed.
    void Write(const std::string& relative, const std::string& bytes) const { root_.Write(relative, bytes); }

    AssetLoader& Loader() { return *loader_; }

private:
    ScratchFolder root_{"present"};
    ComponentRegistry registry_;
    std::unique_ptr<AssetLoader> loader_;
};
