// AssetLoader - loads named assets from the content folder, each kind by its own loader, and caches
// them. Every failure is a ContentError naming the file and the field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/content/ContentError.h"

class ComponentRegistry;
class Template;

class AssetLoader {
public:
    // Makes a T from the asset named `name`; throws ContentError.
    using KindLoader = std::function<std::shared_ptr<const void>(AssetLoader&, const std::string& name)>;

    AssetLoader(std::filesystem::path root, const ComponentRegistry& registry);
    ~AssetLoader();

    const std::filesystem::path& Root() const { return root_; }
    // A second folder for assets that the build generates (spoken word clips, interface sounds), which
    // are not part of the content tree; empty for none. Kinds that have generated assets look there
    // after the content folder.
    void SetGeneratedRoot(std::filesystem::path root) { generatedRoot_ = std::move(root); }
    const std::filesystem::path& GeneratedRoot() const { return generatedRoot_; }
    // Whether generated files may still be on their way when they are first asked for (a web page that
    // fetches the spoken words after its first frame): kinds that allow it then stand in for a file its
    // folder's index lists. Off by default: a missing file is an error.
    void SetGeneratedFilesArriveLate(bool on) { generatedFilesArriveLate_ = on; }
    bool GeneratedFilesArriveLate() const { return generatedFilesArriveLate_; }
    const ComponentRegistry& Registry() const { return registry_; }

    // Adds a kind of asset ("template" is built in).
    void RegisterKind(std::string kind, KindLoader loader);
    bool HasKind(std::string_view kind) const;

    // The asset `name` of T's kind, loaded once and then shared.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& name) {
        return std::static_pointer_cast<const T>(LoadKind(T::kAssetKind, name));
    }
    std::shared_ptr<const void> LoadKind(std::string_view kind, const std::string& name);
    std::shared_ptr<const Template> LoadTemplate(const std::string& name);

    // The file under the content root for a relative name; refuses names that are absolute or climb
    // out of the root with "..".
    std::filesystem::path Resolve(const std::string& relative, const std::string& referrer = {}) const;
    // How messages name the content file `relative` (a name Resolve takes): its path under the content
    // root, with "." parts and doubled separators gone. Read from the name alone, without the file system.
    static std::string Shown(const std::string& relative);
    // Reads a content file; throws ContentError naming the file when it is missing, a folder, larger
    // than kMaxContentFileBytes or unreadable.
    static std::string ReadText(const std::filesystem::path& file);
    // Whether `file` is a regular file (or a link to one). Never throws: a name the file system refuses
    // (too long, not allowed) is simply not there.
    static bool IsFile(const std::filesystem::path& file);

    static constexpr std::uintmax_t kMaxContentFileBytes = 16u << 20;

private:
    std::filesystem::path root_;
    std::filesystem::path generatedRoot_;
    bool generatedFilesArriveLate_ = false;
    const ComponentRegistry& registry_;
    std::map<std::string, KindLoader, std::less<>> kinds_;
    // "kind:name", found from the two parts without joining them: scenes name their assets at every load.
    struct CacheKey {
        std::string_view kind, name;
    };
    struct CacheHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const;
        std::size_t operator()(CacheKey key) const;
    };
    struct CacheEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
        bool operator()(CacheKey a, std::string_view b) const;
        bool operator()(std::string_view a, CacheKey b) const { return (*this)(b, a); }
    };
    // The cached asset, or nullptr when none is cached yet.
    const std::shared_ptr<const void>* Cached(std::string_view kind, std::string_view name) const;
    std::unordered_map<std::string, std::shared_ptr<const void>, CacheHash, CacheEqual> cache_;
    std::set<std::string, std::less<>> loading_;                             // guards reference cycles
};
