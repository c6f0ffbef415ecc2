// PuzzleContent - a scratch content folder for the puzzle: tile templates for A to Z, a template and a
// clip per word, a level catalogue, and a build whose scene 1 holds a camera and a WordManager. A world
// loads it through an asset loader that knows the engine's and the puzzle's kinds; the folder goes with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TileJson.h"
#include "platform/PlatformRegistration.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "word/Letter.h"
#include "word/Rope.h"
#include "word/WordRegistration.h"
#include "support/ScratchFolder.h"

class PuzzleContent {
public:
    PuzzleContent() {
        RegisterPlatformComponents(registry_);
        RegisterWordComponents(registry_);
        for (char c = 'A'; c <= 'Z'; ++c) WriteTile(c);
        Write("scenes/puzzle/start.json", R"({"objects": []})");
        Write("builds/puzzle.json", R"({"name": "puzzle", "scenes": ["scenes/puzzle/start.json", "scenes/puzzle/level.json"]})");
        WriteScene(R"("levels": "puzzle/levels", "backgroundColors": [[1, 0, 0, 1]])");
    }
    void Write(const std::string& relative, const std::string& text) const { root_.Write(relative, text); }
    void Remove(const std::string& relative) const { root_.Remove(relative); }

    // A template and a clip for each word, as the content's word assets provide them.
    void WriteWords(const std::vector<std::string>& words) const {
        for (const auto& w : words) {
            Write("templates/words/" + w + ".json", R"({"name": ")" + w + R"("})");
            Write("sounds/words/" + w + ".wav", SilentWav());
        }
    }
    // Scene 1: a camera and a WordManager whose extra settings are `settings` (JSON members), with the
    // tile templates for every letter.
    void WriteScene(const std::string& settings) const {
        std::string letters;
        for (char c = 'A'; c <= 'Z'; ++c) letters += std::string(letters.empty() ? "" : ", ") + "\"CartoonFont_" + c + "\"";
        Write("scenes/puzzle/level.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Puzzle", "components": [{"type": "WordManager", "lettersSorted": [)" + letters + "], " +
                                                  settings + "}]}]}");
    }

    AssetLoader& Loader() {
        if (!loader_) {
            loader_ = std::make_unique<AssetLoader>(root_.Path(), registry_);
            RegisterPlatformAssets(*loader_);
            RegisterWordAssets(*loader_);
        }
        return *loader_;
    }
    // A world playing this content's build, not yet in any scene.
    World& GameWorld() {
        if (!world_) {
            world_ = std::make_unique<World>();
            world_->Log().SetEcho(false);
            world_->SetAssets(&Loader());
            world_->Scenes().SetBuild(BuildManifest::Load(Loader(), "puzzle"));
        }
        return *world_;
    }
    const ComponentRegistry& Registry() const { return registry_; }

private:
    void WriteTile(char c) const { Write("templates/CartoonFont_" + std::string(1, c) + ".json", TileJson(c)); }
    // A mono 16-bit WAV of four silent samples.
    static std::string SilentWav() {
        auto u16 = [](std::string& s, std::uint32_t v) { s += static_cast<char>(v & 0xFF); s += static_cast<char>((v >> 8) & 0xFF); };
        auto u32 = [&](std::string& s, std::uint32_t v) { u16(s, v & 0xFFFF); u16(s, v >> 16); };
        std::string fmt, data(8, '\0'), out = "RIFF";
        u16(fmt, 1); u16(fmt, 1); u32(fmt, 8000); u32(fmt, 16000); u16(fmt, 2); u16(fmt, 16);
        std::string body = "WAVEfmt ";
        u32(body, static_cast<std::uint32_t>(fmt.size()));
        body += fmt + "data";
        u32(body, static_cast<std::uint32_t>(data.size()));
        body += data;
        u32(out, static_cast<std::uint32_t>(body.size()));
        return out + body;
    }

    ScratchFolder root_{"puzzle"};  // first, so that it goes last
    ComponentRegistry registry_;
    std::unique_ptr<AssetLoader> loader_;
    std::unique_ptr<World> world_;
};
