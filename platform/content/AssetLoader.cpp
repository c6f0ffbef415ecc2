// AssetLoader - named assets under the content root, loaded once, checked fully when loaded.
#include "platform/content/AssetLoader.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/content/AssetRef.h"
#include "platform/content/Instantiator.h"
#include "platform/content/PlainNodes.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/FileBytes.h"
#include "platform/core/Fnv1a.h"
#include "platform/core/World.h"

// Finds assets by kind and name, runs the loader registered for the kind on first use, and shares
// the result from then on. LoadKind is the general way in, and the constructor registers templates
// as one such kind that forwards to LoadTemplate, which can also be called directly. Both use
// cache_ for finished assets and loading_ for those in progress, keyed "kind:name". Loaders may
// call back into the same AssetLoader for nested assets, which is why cycles are tracked. The
// registry is held by reference and must outlive the loader.
AssetLoader::AssetLoader(std::filesystem::path root, const ComponentRegistry& registry)
    : root_(std::move(root)), registry_(registry) {
    RegisterKind(Template::kAssetKind, [](AssetLoader& loader, const std::string& name) -> std::shared_ptr<const void> {
        return loader.LoadTemplate(name);
    });
}

AssetLoader::~AssetLoader() = default;

// Registering a kind again replaces its loader, but assets already cached under that kind are
// still served.
void AssetLoader::RegisterKind(std::string kind, KindLoader loader) { kinds_[std::move(kind)] = std::move(loader); }

bool AssetLoader::HasKind(std::string_view kind) const { return kinds_.find(kind) != kinds_.end(); }

std::filesystem::path AssetLoader::Resolve(const std::string& relative, const std::string& referrer) const {
    // Read from the text: a catalogue resolves a few names per word, and splitting a path into its parts
    // allocates for each.
    bool climbs = false;
    // Compares whole parts between slashes, so "a..b" passes while "a/.." is caught at its second
    // part. When no slash is left, `end` is the length and `start` moves past it, which ends the
    // loop.
    for (std::size_t start = 0; start <= relative.size() && !climbs;) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        climbs = std::string_view(relative).substr(start, end - start) == "..";
        start = end + 1;
    }
    if (relative.empty() || relative.front() == '/' || climbs)
        throw ContentError(referrer, "", "", "the asset name \"" + relative +
                                                 "\" must be a path inside the content folder (no leading /, no ..)");
    return root_ / relative;
}

std::string AssetLoader::Shown(const std::string& relative) {
    return std::filesystem::path(relative).lexically_normal().string();
}

std::string AssetLoader::ReadText(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw ContentError(file.string(), "", "", "is a folder, not a file");
    // On failure the size is a huge placeholder value, so `ec` is tested before it. A missing file
    // then falls through to ReadWholeFile, whose message says what went wrong.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxContentFileBytes)
        throw ContentError(file.string(), "", "", "is " + std::to_string(size) + " bytes, more than the " +
                                                      std::to_string(kMaxContentFileBytes) + " a content file may hold");
    std::string problem;
    std::optional<std::string> text = ReadWholeFile(file, &problem);
    if (!text) throw ContentError(file.string(), "", "", problem);
    return std::move(*text);
}

bool AssetLoader::IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

std::shared_ptr<const void> LoadAssetOfKind(AssetLoader& loader, std::string_view kind, const std::string& name) {
    return loader.LoadKind(kind, name);
}

std::size_t AssetLoader::CacheHash::operator()(std::string_view key) const { return Fnv1a().Add(key).Folded(); }

// Must give the same hash as the joined string in the overload above, or look-ups by parts would
// miss entries stored under "kind:name".
std::size_t AssetLoader::CacheHash::operator()(CacheKey key) const {
    return Fnv1a().Add(key.kind).Add(":").Add(key.name).Folded();
}

// The length test comes first and keeps the later indexing in range. Kind "mix" with name "day"
// needs 3 + 1 + 3 = 7 characters and matches "mix:day".
bool AssetLoader::CacheEqual::operator()(CacheKey a, std::string_view b) const {
    return b.size() == a.kind.size() + 1 + a.name.size() && b.substr(0, a.kind.size()) == a.kind &&
           b[a.kind.size()] == ':' && b.substr(a.kind.size() + 1) == a.name;
}

const std::shared_ptr<const void>* AssetLoader::Cached(std::string_view kind, std::string_view name) const {
    auto it = cache_.find(CacheKey{kind, name});
    return it == cache_.end() ? nullptr : &it->second;
}

std::shared_ptr<const void> AssetLoader::LoadKind(std::string_view kind, const std::string& name) {
    if (const auto* cached = Cached(kind, name)) return *cached;
    std::string key = std::string(kind) + ":" + name;
    auto loader = kinds_.find(kind);
    if (loader == kinds_.end()) throw ContentError("", "", "", "no loader for assets of kind \"" + std::string(kind) + "\"");
    // The key is still marked only while its loader runs further up the call stack, so meeting it
    // here means a cycle.
    if (loading_.count(key))
        throw ContentError("", "", "", "the " + std::string(kind) + " \"" + name + "\" refers back to itself");
    loading_.insert(key);
    try {
        auto asset = loader->second(*this, name);
        loading_.erase(key);
        cache_[key] = asset;
        return asset;
    } catch (...) {
        // The mark is removed on failure too; otherwise the next attempt would be reported as a
        // cycle instead of showing the real error.
        loading_.erase(key);
        throw;
    }
}

std::shared_ptr<const Template> AssetLoader::LoadTemplate(const std::string& name) {
    if (const auto* cached = Cached(Template::kAssetKind, name)) return std::static_pointer_cast<const Template>(*cached);
    std::string key = std::string(Template::kAssetKind) + ":" + name;

    const std::string relative = "templates/" + name + ".json";
    std::filesystem::path file = Resolve(relative);
    std::string shown = Shown(relative);
    if (!IsFile(file))
        throw ContentError(shown, "", "", "no template named \"" + name + "\" (expected this file)");
    const std::string text = ReadText(file);
    TemplateNode root;
    // When the plain reader declines the text, the full JSON parse replaces `root` entirely, so
    // nothing it left there survives.
    if (!ReadPlainTemplate(text, root)) root = ParseTemplateNode(ParseJsonText(text, shown), shown, "");
    PrepareTypes(root, registry_);
    auto tmpl = std::make_shared<const Template>(name, shown, std::move(root));

    // Build it once in a scratch world: every setting, reference and nested asset is checked now, so
    // that spawning it later cannot fail. LoadKind may already hold `key` for this very call, so the
    // check has a key of its own: meeting it again means the template contains itself, which would
    // otherwise recurse until the stack runs out.
    const std::string checking = "checking " + key;
    if (!loading_.insert(checking).second)
        throw ContentError(shown, "", "", "the template \"" + name + "\" contains itself");
    try {
        World scratch;
        scratch.Log().SetEcho(false);
        // Nested assets are loaded through this same loader, so a template that contains itself
        // comes back here and finds its own mark.
        scratch.SetAssets(this);
        Instantiator(scratch).Check(*tmpl);
    } catch (...) {
        loading_.erase(checking);
        throw;
    }
    loading_.erase(checking);
    // Stored only after the check has passed, so a faulty template is read and reported again at
    // each request. When called through LoadKind, the same pointer is simply stored there once
    // more.
    cache_[key] = tmpl;
    return tmpl;
}
