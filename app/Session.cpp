// Session - wiring a world to content, a save file and a trace.
#include "app/Session.h"

#include "app/Registration.h"
#include "platform/PlatformRegistration.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SavePath.h"
#include "platform/store/SqliteStore.h"

Session::Session(const Options& options) : options_(options) {
    RegisterAllComponents(registry_);
    assets_ = std::make_unique<AssetLoader>(options.content.value_or(WORDRUN_CONTENT_DIR), registry_);
    assets_->SetGeneratedRoot(WORDRUN_GENERATED_DIR);
    RegisterAllAssetKinds(*assets_);
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.Log().SetEcho(!options.quiet);
    w.SetAssets(assets_.get());
    w.SetRegistry(&registry_);
    w.GetRandom().Seed(options.seed);
    if (options.trace && !w.GetTrace().Open(*options.trace)) {
        error_ = "cannot write the trace file " + *options.trace;
        return;
    }
    w.SetStore(SqliteStore::Open(ResolveSavePath(options.save), w.Log()));
    try {
        w.Scenes().SetBuild(BuildManifest::Load(*assets_, options.build));
    } catch (const ContentError& e) {
        error_ = e.what();
        return;
    }
    if (!w.Scenes().LoadNow(0)) error_ = "the first scene of build \"" + options.build + "\" did not load (see the log above)";
}

void Session::Step() { world_->Step(static_cast<float>(1.0 / options_.fps)); }
