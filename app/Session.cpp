// Session - wiring a world to content, a store and a trace.
#include "app/Session.h"

#include <cstdio>
#include <system_error>

#include "app/Registration.h"

#include <nlohmann/json.hpp>

#include "shell/GameSettings.h"
#include "shell/ModeProgress.h"
#include "platform/content/ContentError.h"
#include "platform/scene/BuildManifest.h"
#include "platform/scene/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SavePath.h"
#include "platform/ui/SaveNotice.h"
#ifndef __EMSCRIPTEN__
#include "platform/store/SqliteStore.h"
#endif

namespace {

// How many levels the shipped puzzle catalogue holds; 0 when it cannot be read (the puzzle reports
// that itself, with the file and the field, when it loads).
int PuzzleLevelCount(const AssetLoader& assets) {
    try {
        const std::filesystem::path path = assets.Resolve("puzzle/levels.json");
        if (!AssetLoader::IsFile(path)) return 0;
        // The last argument turns parse exceptions off: broken JSON gives a discarded value, which
        // is not an object, so the function falls through to 0.
        const nlohmann::json j = nlohmann::json::parse(AssetLoader::ReadText(path), nullptr, false);
        if (j.is_object() && j.contains("levels") && j["levels"].is_array()) return static_cast<int>(j["levels"].size());
    } catch (const std::exception&) {
    }
    return 0;
}

}  // namespace

Session::Setup Session::SetupFor(const Options& options) {
    Setup setup;
    setup.content = options.content.value_or(WORDRUN_CONTENT_DIR);
    setup.generated = WORDRUN_GENERATED_DIR;
    setup.seed = options.seed;
    setup.fps = options.fps;
    setup.echoLog = !options.quiet;
    setup.trace = options.trace;
    setup.saveFile = ResolveSavePath(options.save);
    setup.build = options.build;
    // With scene 0 loaded during set-up, RunHeadless can step at once, and a first scene that does
    // not load already makes Ready() false.
    setup.firstScene = 0;
    return setup;
}

// The order matters: the registry is filled before the loader and the world use it, and the store
// is set before progress, settings and scenes need it. Each failure stores its message, clears
// ready_ and skips the steps that depend on it.
Session::Session(const Setup& setup) : fps_(setup.fps) {
    RegisterAllComponents(registry_);
    std::error_code ec;
    if (!std::filesystem::is_directory(setup.content, ec)) {
        // Said before anything else: every later message ("no build named ...") would mislead.
        Fail("the content folder " + setup.content.string() +
             (std::filesystem::exists(setup.content, ec) ? " is not a folder" : " does not exist"));
        ready_ = false;
    }
    assets_ = std::make_unique<AssetLoader>(setup.content, registry_);
    if (!setup.generated.empty()) assets_->SetGeneratedRoot(setup.generated);
    assets_->SetGeneratedFilesArriveLate(setup.generatedArriveLate);
    RegisterAllAssetKinds(*assets_);
    world_ = std::make_unique<World>();
    World& w = *world_;
    w.Log().SetEcho(setup.echoLog);
    w.SetAssets(assets_.get());
    w.SetRegistry(&registry_);
    w.GetRandom().Seed(setup.seed);
    // A missing content folder stops the set-up only here, after the loader and the world exist,
    // so GetWorld and Assets have an object to return even when Ready() is false. No trace or save
    // has been opened yet.
    if (!ready_) return;
    if (setup.trace) tracePath_ = *setup.trace;
    if (setup.trace && !w.GetTrace().Open(*setup.trace)) {
        Fail("cannot write the trace file " + *setup.trace);
        ready_ = false;
        return;
    }
    // One if-else chain runs across the #ifndef: openStore first, then the save file, else memory.
    // In the web build the middle branch is absent, so a saveFile without openStore ends in
    // memory.
    if (setup.openStore) w.SetStore(setup.openStore(w.Log()));
#ifndef __EMSCRIPTEN__  // the web build has no SQLite: its save is the browser's storage, through openStore
    else if (setup.saveFile) w.SetStore(SqliteStore::Open(setup.saveFile->string(), w.Log()));
#endif
    else w.SetStore(std::make_unique<MemoryStore>());
    // Runs before the settings are read and before a scene loads. The level count is 0 when the
    // catalogue cannot be read.
    mode_progress::MigrateSharedProgress(w.SharedStore(), PuzzleLevelCount(*assets_), w.Log());
    GameSettings::Read(w.SharedStore()).Apply(w);
    // A session that keeps its progress in memory by choice gets no notice, unless its store
    // already reports a failing save.
    if (w.Store().IsSaveFailing() || setup.openStore || setup.saveFile) {
        // The player hears once if the save stops working, whichever scene is playing.
        SceneObject& notice = w.CreateObject("SaveNotice");
        notice.AddComponent<SaveNotice>();
        w.KeepAcrossBuilds(notice);
    }
    // No build is not a failure: ready_ stays true, and the caller picks one later with UseBuild
    // and LoadScene.
    if (!setup.build) return;
    if (!UseBuild(*setup.build)) {
        ready_ = false;
        return;
    }
    if (setup.firstScene && !w.Scenes().LoadNow(*setup.firstScene)) {
        Fail("the first scene of build \"" + *setup.build + "\" did not load (see the log above)");
        ready_ = false;
    }
}

KeyValueStore& Session::Progress() { return world_->Store(); }

// When Load throws, SetBuild is not reached, so the scenes keep the build they had. Only
// ContentError becomes a false result; other exceptions pass through to the caller.
bool Session::UseBuild(const std::string& build) {
    try {
        world_->Scenes().SetBuild(BuildManifest::Load(*assets_, build));
        return true;
    } catch (const ContentError& e) {
        return Fail(e.what());
    }
}

bool Session::LoadScene(int index) {
    if (world_->Scenes().LoadNow(index)) return true;
    // Read after the failed load, so the last line is the newest the log holds.
    const auto& log = world_->Log().Lines();
    return Fail("the scene of build index " + std::to_string(index) + " did not load" +
                (log.empty() ? std::string() : ": " + log.back()));
}

// The step is the same each frame, whatever the real time: 60 fps gives about 0.0167 s. fps_ must
// not be 0; ParseOptions keeps it from 1 to 10000.
void Session::Step() { world_->Step(static_cast<float>(1.0 / fps_)); }

// Both problems can be reported at once, joined by "; ", as in "2 scenes did not load (see the
// log); the trace file ...".
std::string Session::RunProblems() const {
    std::string problems;
    if (const int failed = world_->Scenes().FailedLoads(); failed > 0)
        problems = std::to_string(failed) + (failed == 1 ? " scene did not load" : " scenes did not load") +
                   " (see the log)";
    if (world_->GetTrace().WriteFailed())
        problems += (problems.empty() ? "" : "; ") + std::string("the trace file ") + tracePath_ +
                    " could not be written to the end (is the disk full?); it stops at its last whole line";
    return problems;
}

// Returns false so that callers can write `return Fail(...)`. It leaves ready_ alone: the
// constructor clears that itself, and a later failed UseBuild or LoadScene does not undo Ready().
bool Session::Fail(std::string error) {
    error_ = std::move(error);
    return false;
}

// RunHeadless and RunBotCommand build their exit code from this result. The bot asks only when no
// level failed.
bool RunWentWell(const Session& session) {
    const std::string problems = session.RunProblems();
    if (!problems.empty()) std::fprintf(stderr, "wordrun: %s\n", problems.c_str());
    return problems.empty();
}
