// LinkScene - a small puzzle scene built in code for the letter, linking and resolution tests.
//
// A camera at (0, 0, -15) looks along +z at tiles on the z = 0 plane. The real WordManager lays out a
// one-level catalogue from tile templates made the way content makes them (Letter, Rope and its parts,
// renderer, collider on the letters layer); once its set-up is done the tiles are moved to a 3-column
// grid, in the order in which the level's words first use their letters:
//
//     (-3, 3)  (0, 3)  (3, 3)        cat + dog:   c  a  t
//     (-3, 0)  (0, 0)  (3, 0)                     d  o  g
//
// RopeLinker, NPC and TempAnim (on the WordManager's object, so it throws the tiles that are left) are
// the real components. Frames last 1/64 s: every progress sum is exact in binary, so phase boundaries
// fall on known frames.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/PlatformRegistration.h"
#include "platform/anim/AnimController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/view/Camera.h"
#include "platform/visual/MeshRenderer.h"
#include "support/TestWorld.h"
#include "word/Letter.h"
#include "word/LevelCatalogue.h"
#include "word/NPC.h"
#include "word/RopeLinker.h"
#include "word/TempAnim.h"
#include "word/WordManager.h"
#include "word/WordRegistration.h"

struct LinkScene : TestWorld {
    static constexpr float kFrame = 1.0f / 64;
    static constexpr int kLetterLayer = 8;
    static constexpr Vec3 kWordCenter{0.5f, 2, 1};
    static constexpr Vec3 kMouth{0, 6, 2};

    WordManager* manager = nullptr;
    RopeLinker* linker = nullptr;
    NPC* npc = nullptr;
    SceneObject* winPanel = nullptr;
    SceneObject* losePanel = nullptr;
    SceneObject* happyFace = nullptr;
    SceneObject* sadFace = nullptr;
    SceneObject* eatingFace = nullptr;  // the linker opens the mouth only when mouthOpenSeconds is set
    std::vector<Ref<Letter>> tiles;  // in the grid order above

    // A level with these correct and listed incorrect words (lower case, letters a to z), and the
    // reasons of some of the incorrect ones.
    explicit LinkScene(const std::vector<std::string>& correct, const std::vector<std::string>& incorrect = {},
                       std::map<std::string, std::string> reasons = {}) {
        RegisterPlatformComponents(registry);
        RegisterWordComponents(registry);

        SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.SetPosition({0, 0, -15});
        cameraObject.AddComponent<Camera>();

        winPanel = &world.CreateObject("Win Panel");
        losePanel = &world.CreateObject("Lose Panel");
        SceneObject& topLeft = world.CreateObject("Top Left");
        topLeft.SetPosition({-6, 6, 0});

        SceneObject& character = world.CreateObject("Character");
        character.AddComponent<AnimController>();
        npc = &character.AddComponent<NPC>();
        npc->idleFace = world.CreateObject("Idle", &character).Handle();
        happyFace = &world.CreateObject("Happy", &character);
        sadFace = &world.CreateObject("Sad", &character);
        eatingFace = &world.CreateObject("Eating", &character);
        npc->happyFace = happyFace->Handle();
        npc->sadFace = sadFace->Handle();
        npc->eatingFace = eatingFace->Handle();

        SceneObject& puzzle = world.CreateObject("Puzzle");
        manager = &puzzle.AddComponent<WordManager>();
        puzzle.AddComponent<TempAnim>();
        LevelWords level;
        level.levelHint = "test level";
        for (const auto& w : correct) level.correctWords.push_back(MakeWord(w));
        for (const auto& w : incorrect) level.incorrectWords.push_back(MakeWord(w));
        level.reasons = std::move(reasons);
        std::string letters;
        for (const auto* list : {&correct, &incorrect})
            for (const auto& w : *list)
                for (char c : w)
                    if (letters.find(c) == std::string::npos) letters += c;
        for (char c : letters) manager->lettersSorted.push_back(TileTemplate(c));
        manager->levels = AssetRef<LevelCatalogue>(
            "puzzle/test", std::make_shared<const LevelCatalogue>("puzzle/test.json", std::vector<LevelWords>{level}));
        manager->backgroundColors = {Rgba::White()};
        manager->winPanel = winPanel->Handle();
        manager->losePanel = losePanel->Handle();
        manager->topLeftPoint = topLeft.Handle();

        SceneObject& linkerObject = world.CreateObject("Linker");
        linker = &linkerObject.AddComponent<RopeLinker>();
        linker->letters = LayerSet::Of({kLetterLayer});
        linker->wordCenter = world.CreateObject("Word Center").Handle();
        linker->wordCenter->SetPosition(kWordCenter);
        linker->mouthTarget = world.CreateObject("Mouth").Handle();
        linker->mouthTarget->SetPosition(kMouth);
        TemplateNode puff;
        puff.name = "Smoke";
        linker->smoke = AssetRef<Template>("Smoke", std::make_shared<const Template>("Smoke", "", puff));
        linker->effectsSource = linkerObject.AddComponent<AudioSource>().RefTo<AudioSource>();

        // The set-up makes one tile every 0.125 s after a 0.5 s pause.
        for (int i = 0; i < 64 * 10 && !manager->LevelLetters(); ++i) world.Step(kFrame);
        if (!manager->LevelLetters()) {
            ADD_FAILURE() << "the puzzle's set-up made no tiles";
            return;
        }
        for (char c : letters)
            for (const Ref<Letter>& tile : *manager->LevelLetters())
                if (tile && LetterOf(*tile) == c) tiles.push_back(tile);
        for (std::size_t i = 0; i < tiles.size(); ++i)
            tiles[i]->Object().SetPosition({-3.0f + 3.0f * float(i % 3), 3.0f - 3.0f * float(i / 3), 0});
    }

    // The tile of `letter` (lower case).
    Letter& Tile(char letter) const {
        for (const Ref<Letter>& tile : tiles)
            if (tile && LetterOf(*tile) == letter) return *tile;
        throw std::runtime_error(std::string("no tile ") + letter);
    }
    Vec3 At(char letter) const { return Tile(letter).Object().Position(); }

    static char LetterOf(const Letter& tile) {
        const std::string& name = tile.Object().Name();
        return name.size() > 12 ? static_cast<char>(name[12] - 'A' + 'a') : '-';
    }
    // The chain's letters, oldest first ('-' for a tile that is gone).
    std::string ChainText() const {
        std::string s;
        for (const Ref<Letter>& tile : linker->Chain()) s += tile ? LetterOf(*tile) : '-';
        return s;
    }

    static float Outline(const Letter& tile) {
        return tile.Object().GetComponent<MeshRenderer>()->CurrentMaterial().GetFloat("_OutlineWidth");
    }
    static bool Shown(const ObjectRef& part) { return part && part->ActiveSelf(); }

    const std::vector<HapticKind>& HapticsPlayed() { return world.Service<Haptics>().Recording()->Played(); }
    const std::vector<PlayedSound>& Sounds() { return world.Service<Audio>().Recording()->Played(); }

    void Step(int frames = 1, float seconds = kFrame) {
        for (int i = 0; i < frames; ++i) world.Step(seconds);
    }
    // Presses on a tile's centre and delivers the press.
    void Press(ScriptedTouch& finger, char letter) {
        ASSERT_TRUE(finger.PressAt(At(letter)));
        Step();
    }
    // Drags in a straight line to a tile's centre, one frame per step.
    void DragTo(ScriptedTouch& finger, char letter, int frames = 12) {
        ASSERT_TRUE(finger.DragToWorld(At(letter), frames, kFrame));
    }
    void Release(ScriptedTouch& finger) {
        finger.Release();
        Step();
    }
    // Press on the first letter, drag through the others in turn, lift; the release's frame is the last
    // one stepped.
    void Spell(ScriptedTouch& finger, const std::string& letters) {
        Press(finger, letters[0]);
        for (std::size_t i = 1; i < letters.size(); ++i) DragTo(finger, letters[i]);
        Release(finger);
    }

private:
    Word MakeWord(const std::string& text) {
        Word w;
        w.name = text;
        nlohmann::json prefab = {{"name", "Object " + text}, {"components", {{{"type", "AnimController"}}}}};
        w.prefab = AssetRef<Template>("words/" + text, std::make_shared<const Template>(
                                                              "words/" + text, "", ParseTemplateNode(prefab, "test", "")));
        w.clip = AssetRef<AudioClip>("words/" + text, std::make_shared<const AudioClip>(
                                                          "words/" + text, 8000, 1, std::vector<std::int16_t>(80, 0)));
        return w;
    }

    // A tile as content writes one: the letter's renderer with an outline float, a collider on the letters
    // layer, an animation controller, a Letter, and a Rope child pointing at the loop, the line, its two
    // knots and the two tie points, which sit half a unit left and right of the tile's centre.
    static AssetRef<Template> TileTemplate(char letter) {
        const std::string name = std::string(WordManager::OBJ_PREFIX) + static_cast<char>(letter - 'a' + 'A');
        nlohmann::json node = {
            {"name", name},
            {"layer", kLetterLayer},
            {"components",
             {{{"type", "MeshRenderer"},
               {"material", {{"glyph", std::string(1, static_cast<char>(letter - 'a' + 'A'))},
                             {"floats", {{{"name", "_OutlineWidth"}, {"value", 0}}}}}}},
              {{"type", "BoxCollider"}},
              {{"type", "AnimController"}},
              {{"type", "Letter"}, {"hintScale", {1.25, 1.25, 1.25}}, {"originalScale", {1, 1, 1}}}}},
            {"children",
             {{{"name", "Rope"},
               {"components",
                {{{"type", "Rope"},
                  {"RopeLoop", "Rope/Loop"},
                  {"RopeLine", "Rope/Line"},
                  {"PointLeft", "PointLeft"},
                  {"PointRight", "PointRight"},
                  {"KnotStart", "Rope/KnotStart"},
                  {"KnotEnd", "Rope/KnotEnd"}}}},
               {"children", {{{"name", "Loop"}}, {{"name", "Line"}}, {{"name", "KnotStart"}}, {{"name", "KnotEnd"}}}}},
              {{"name", "PointLeft"}, {"position", {-0.5, 0, 0}}},
              {{"name", "PointRight"}, {"position", {0.5, 0, 0}}}}}};
        return AssetRef<Template>(name, std::make_shared<const Template>(name, "", ParseTemplateNode(node, "test", "")));
    }
};
