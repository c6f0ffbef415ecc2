// PuzzleWorld - wiring a quiet world to a content folder and loading puzzle levels on demand.
#include "app/bot/PuzzleWorld.h"

#include <memory>

#include "app/Registration.h"
#include "platform/content/ContentError.h"
#include "platform/scene/BuildManifest.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/MemoryStore.h"
#include "word/WordManager.h"

namespace {
// Builds an in-memory puzzle world in three steps that depend on their order. The constructor
// joins registry, loader and world, UseBuild hands the scene manager its build manifest, and
// LoadLevel then asks for the puzzle scene by build index. UseBuild and LoadLevel return false on
// failure and leave the reason in error_.
ComponentRegistry& Registered(ComponentRegistry& registry) {
    RegisterAllComponents(registry);
    return registry;
}
}  // namespace

// Registered fills registry_ within the initializer list, so the component types are known before
// assets_ is constructed; this relies on registry_ being declared first.
PuzzleWorld::PuzzleWorld(std::filesystem::path contentRoot, std::filesystem::path generatedRoot, std::uint64_t seed)
    : assets_(std::move(contentRoot), Registered(registry_)) {
    assets_.SetGeneratedRoot(std::move(generatedRoot));
    RegisterAllAssetKinds(assets_);
    world_.Log().SetEcho(false);
    world_.SetAssets(&assets_);
    world_.SetRegistry(&registry_);
    world_.GetRandom().Seed(seed);
    world_.SetStore(std::make_unique<MemoryStore>());
}

bool PuzzleWorld::UseBuild(const std::string& build) {
    try {
        world_.Scenes().SetBuild(BuildManifest::Load(assets_, build));
        return true;
    } catch (const ContentError& e) {
        error_ = e.what();
        return false;
    }
}

bool PuzzleWorld::LoadLevel(int index) {
    // Both keys are stored before LoadNow so the scene starts from them: index 4 stores 4 here and
    // 5 as the level.
    Progress().SetInt(WordManager::PLAYED_LEVEL_KEY, index);
    Progress().SetInt(WordManager::LEVEL_KEY, index + 1);
    if (world_.Scenes().LoadNow(kPuzzleScene)) return true;
    const auto& log = world_.Log().Lines();
    error_ = "the puzzle scene (build index " + std::to_string(kPuzzleScene) + ") did not load" +
             (log.empty() ? std::string() : ": " + log.back());
    return false;
}
