// PuzzleTestWorld - a quiet world with the puzzle's component types, in-memory tile templates for the
// letters A to Z (each a Letter with its rope parts), and a WordManager on an object of its own, set up
// in code with a catalogue built from plain word lists. Frames are 0.125 s, so that the set-up's waits
// end on exact frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TileJson.h"
#include "platform/PlatformRegistration.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"
#include "support/TestWorld.h"
#include "word/Letter.h"
#include "word/LevelCatalogue.h"
#include "word/Rope.h"
#include "word/WordManager.h"
#include "word/WordRegistration.h"

struct PuzzleTestWorld : TestWorld {
    static constexpr float kFrame = 0.125f;

    std::vector<std::shared_ptr<const Template>> tiles;  // index 0 is 'A'
    SceneObject* camera = nullptr;
    WordManager* manager = nullptr;

    PuzzleTestWorld() {
        RegisterPlatformComponents(registry);
        RegisterWordComponents(registry);
        for (char c = 'A'; c <= 'Z'; ++c) tiles.push_back(TileTemplate(c));

        camera = &world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        SceneObject& holder = world.CreateObject("Puzzle");
        manager = &holder.AddComponent<WordManager>();
        for (const auto& t : tiles) manager->lettersSorted.emplace_back(t->Name(), t);
        manager->backgroundColors = {Rgba(1, 0, 0)};
    }

    static std::shared_ptr<const Template> TileTemplate(char letter) {
        const std::string name = std::string(WordManager::OBJ_PREFIX) + letter;
        const std::string file = "templates/" + name + ".json";
        const nlohmann::json j = ParseJsonText(TileJson(letter), file);
        return std::make_shared<const Template>(name, "", ParseTemplateNode(j, file, ""));
    }

    // A level of plain words (no object or sound).
    static LevelWords Level(std::vector<std::string> correct, std::vector<std::string> incorrect = {},
                            float difficulty = 0, std::string hint = "hint") {
        LevelWords level;
        level.levelHint = std::move(hint);
        for (auto& w : correct) level.correctWords.push_back(Word{w, {}, {}});
        for (auto& w : incorrect) level.incorrectWords.push_back(Word{w, {}, {}});
        level.difficulty = difficulty;
        return level;
    }

    void UseLevels(std::vector<LevelWords> levels) {
        manager->levels = AssetRef<LevelCatalogue>(
            "puzzle/levels", std::make_shared<const LevelCatalogue>("puzzle/levels.json", std::move(levels)));
    }

    void Frames(int n) { TestWorld::Frames(n, kFrame); }

    // Runs frames until every tile exists and the manager has collected them.
    void RunSetUp() {
        for (int i = 0; i < 100 && !manager->LevelLetters(); ++i) world.Step(kFrame);
    }

    // The manager's tiles in creation order.
    std::vector<SceneObject*> Tiles() const {
        std::vector<SceneObject*> out;
        for (const ObjectRef& child : manager->Object().Children())
            if (child) out.push_back(child.Get());
        return out;
    }

    // The first collected tile showing `letter` (upper case).
    Letter* TileOf(char letter, int skip = 0) const {
        for (const Ref<Letter>& l : *manager->LevelLetters())
            if (l && l->Object().Name()[WordManager::OBJ_PREFIX.size()] == letter && skip-- == 0) return l.Get();
        return nullptr;
    }

    // The chain as handles, for the word operations.
    static std::vector<Ref<Letter>> Chain(std::initializer_list<Letter*> letters) {
        std::vector<Ref<Letter>> out;
        for (Letter* l : letters) out.push_back(l ? l->RefTo<Letter>() : Ref<Letter>());
        return out;
    }
};
