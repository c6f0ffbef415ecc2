// TextFile - the text of a content file (UTF-8), as an asset: "about/licences.txt" is
// content/about/licences.txt. Loading refuses a missing or unreadable file, or one that is not UTF-8.
#pragma once

#include <string>

class AssetLoader;

struct TextFile {
    static constexpr const char* kAssetKind = "text";
    std::string text;
};

void RegisterTextFileAssets(AssetLoader& loader);
