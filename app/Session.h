// Session - one running game: the content library, the world with its store and trace, the build. The
// same set-up serves every front-end: the command line's run and bot, the window player, and the
// headless checks and benchmarks that load chosen scenes on demand (validate, the benchmarks).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"

class DebugLog;
class KeyValueStore;

class Session {
public:
    // How a session is made. The defaults give a quiet headless world with an in-memory store, no
    // trace and no build yet.
    struct Setup {
        std::filesystem::path content{};                  // the content folder
        std::filesystem::path generated{};                // where the build's generated assets are (empty: none)
        bool generatedArriveLate = false;                 // listed spoken words may be fetched after the start
        std::uint64_t seed = 1;
        double fps = 60;                                  // frames per second of Step
        bool echoLog = false;                             // log lines also go to standard error
        std::optional<std::string> trace{};               // a trace file to write
        std::optional<std::filesystem::path> saveFile{};  // an SQLite save; none: progress in memory
        // Opens the save where it is no SQLite file (the browser's storage); when set, saveFile is unused.
        std::function<std::unique_ptr<KeyValueStore>(DebugLog& log)> openStore{};
        std::optional<std::string> build{};               // a build to use at once
        std::optional<int> firstScene{};                  // a scene of that build to load at once
    };
    // The set-up the command line asks for: its content folder (or the shipped one), the save file it
    // names (or the player's), the build with its scene 0 loaded.
    static Setup SetupFor(const Options& options);

    // Sets everything up; on a problem Ready() is false and Error() says what went wrong in one line.
    explicit Session(const Setup& setup);
    explicit Session(const Options& options) : Session(SetupFor(options)) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Whether the set-up succeeded.
    bool Ready() const { return ready_; }
    // The last problem, of the set-up or of a later UseBuild or LoadScene.
    const std::string& Error() const { return error_; }

    World& GetWorld() { return *world_; }
    AssetLoader& Assets() { return *assets_; }
    KeyValueStore& Progress();

    // Reads builds/NAME.json; false, with Error() set, when it cannot be read.
    bool UseBuild(const std::string& build);
    // Loads scene `index` of the build now; false, with Error() naming the log's last line, when it
    // does not load.
    bool LoadScene(int index);
    // Advances one frame of 1/fps seconds.
    void Step();
    // What went wrong during the run that must not end as a success (scenes that did not load, a trace
    // file that could not be written); empty when nothing did.
    std::string RunProblems() const;

private:
    bool Fail(std::string error);

    double fps_;
    ComponentRegistry registry_;
    std::unique_ptr<AssetLoader> assets_;  // before the world, which refers to it until it goes
    std::unique_ptr<World> world_;
    std::string error_;
    std::string tracePath_;
    bool ready_ = true;
};

// Whether `session` met no RunProblems; when it did, says so on standard error in one line.
bool RunWentWell(const Session& session);
