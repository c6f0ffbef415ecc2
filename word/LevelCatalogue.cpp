// LevelCatalogue - reading and checking the level catalogue file.
#include "word/LevelCatalogue.h"

#include <filesystem>
#include <type_traits>

#include "platform/audio/AudioAssets.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ContentError.h"
#include "word/LetterCountTable.h"
#include "word/WordText.h"

namespace {

using nlohmann::json;

// One level being read: where it is, for every message.
struct LevelReader {
    const std::string& file;
    std::string label;
    AssetLoader& loader;

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw ContentError(file, label, field, problem);
    }

    std::string ReadHint(const json& level) const {
        auto it = level.find("hint");
        if (it == level.end()) Fail("hint", "missing (the text shown while the level is played)");
        if (!it->is_string()) Fail("hint", "expected a text, found " + std::string(it->type_name()));
        return it->get<std::string>();
    }

    float ReadDifficulty(const json& level) const {
        auto it = level.find("difficulty");
        if (it == level.end()) return 0;
        if (!it->is_number()) Fail("difficulty", "expected a number from 0 to 1, found " + std::string(it->type_name()));
        double d = it->get<double>();
        if (!(d >= 0 && d <= 1)) Fail("difficulty", "is " + it->dump() + "; it must lie from 0 to 1");
        return static_cast<float>(d);
    }

    std::vector<Word> ReadWords(const json& level, const std::string& key, bool required) const {
        auto it = level.find(key);
        if (it == level.end()) {
            if (required) Fail(key, "missing (a level needs at least one correct word)");
            return {};
        }
        if (!it->is_array()) Fail(key, "expected a list of words [\"cat\", ...], found " + std::string(it->type_name()));
        if (required && it->empty()) Fail(key, "is empty; a level needs at least one correct word");
        std::vector<Word> words;
        for (std::size_t i = 0; i < it->size(); ++i)
            words.push_back(ReadWord((*it)[i], key + "[" + std::to_string(i) + "]"));
        return words;
    }

    Word ReadWord(const json& j, const std::string& field) const {
        if (!j.is_string()) Fail(field, "expected a word in quotes, found " + std::string(j.type_name()));
        Word w;
        w.name = j.get<std::string>();
        if (w.name.empty()) Fail(field, "is empty");
        for (char c : w.name) {
            char lower = ToLowerAscii(c);
            if (lower < 'a' || lower > 'z')
                Fail(field, "\"" + w.name + "\" holds a character other than the letters a to z; tiles exist only for those");
        }
        return w;
    }

    // Finds the word's object and sound by the naming convention.
    void LoadAssets(std::vector<Word>& words, const std::string& key) const {
        for (std::size_t i = 0; i < words.size(); ++i) {
            Word& w = words[i];
            const std::string field = key + "[" + std::to_string(i) + "]";
            const std::string asset = "words/" + w.text();
            w.prefab = AssetRef<Template>(asset, LoadChecked<Template>(asset, "templates/" + asset + ".json", "template", field));
            w.clip = AssetRef<AudioClip>(asset, LoadChecked<AudioClip>(asset, "sounds/" + asset + ".wav", "clip", field));
        }
    }

    // Loads an asset that the word names by convention; a missing file and a broken one read differently.
    template <class T>
    std::shared_ptr<const T> LoadChecked(const std::string& asset, const std::string& expected, const char* kind,
                                         const std::string& field) const {
        // Clips may also come from the build's generated assets (the spoken words), not only the content.
        const bool found = std::is_same_v<T, AudioClip> ? FindClipFile(loader, asset).has_value()
                                                         : std::filesystem::exists(loader.Resolve(expected, file));
        if (!found) Fail(field, std::string("no ") + kind + " " + asset + " (expected the file " + expected + ")");
        try {
            return loader.Load<T>(asset);
        } catch (const ContentError& e) {
            Fail(field, std::string(kind) + " " + asset + " is broken: " + e.what());
        }
    }

    void CheckFitsGrid(const LevelWords& level) const {
        int tiles = LetterCountTable::ForLevel(level).TileCount();
        if (tiles > LevelCatalogue::kGridCells)
            Fail("", "its words need " + std::to_string(tiles) + " letter tiles, but the grid has only " +
                         std::to_string(LevelCatalogue::kGridCells) + " cells (a letter counts as often as the word "
                         "that uses it most)");
    }
};

const char* const kLevelKeys[] = {"hint", "correct", "incorrect", "difficulty"};

}  // namespace

std::string LevelCatalogue::LevelLabel(std::size_t index) { return "level " + std::to_string(index + 1); }

LevelCatalogue LevelCatalogue::Parse(const json& j, const std::string& file, AssetLoader& loader) {
    if (!j.is_object() || !j.contains("levels"))
        throw ContentError(file, "", "levels", "a level catalogue is {\"levels\": [ {\"hint\": ..., \"correct\": [...]}, ... ]}");
    for (const auto& [key, _] : j.items())
        if (key != "levels") throw ContentError(file, "", key, "unknown key (a level catalogue takes: levels)");
    const json& list = j["levels"];
    if (!list.is_array()) throw ContentError(file, "", "levels", "expected a list of levels [...]");
    if (list.empty()) throw ContentError(file, "", "levels", "is empty; the catalogue needs at least one level");

    std::vector<LevelWords> levels;
    for (std::size_t i = 0; i < list.size(); ++i) {
        LevelReader r{file, LevelLabel(i), loader};
        const json& entry = list[i];
        if (!entry.is_object()) r.Fail("", "expected a level {\"hint\": ..., \"correct\": [...]}");
        for (const auto& [key, _] : entry.items()) {
            bool known = false;
            for (const char* k : kLevelKeys) known = known || key == k;
            if (!known) r.Fail(key, "unknown key (a level takes: hint, correct, incorrect, difficulty)");
        }
        LevelWords level;
        level.levelHint = r.ReadHint(entry);
        level.correctWords = r.ReadWords(entry, "correct", true);
        level.incorrectWords = r.ReadWords(entry, "incorrect", false);
        level.difficulty = r.ReadDifficulty(entry);
        r.CheckFitsGrid(level);
        r.LoadAssets(level.correctWords, "correct");
        r.LoadAssets(level.incorrectWords, "incorrect");
        levels.push_back(std::move(level));
    }
    return LevelCatalogue(file, std::move(levels));
}

std::shared_ptr<const void> LevelCatalogue::LoadAsset(AssetLoader& loader, const std::string& name) {
    const std::filesystem::path file = loader.Resolve(name + ".json");
    const std::string shown = std::filesystem::relative(file, loader.Root()).string();
    if (!std::filesystem::exists(file))
        throw ContentError(shown, "", "", "no level catalogue named \"" + name + "\" (expected this file)");
    return std::make_shared<const LevelCatalogue>(Parse(ParseJsonText(AssetLoader::ReadText(file), shown), shown, loader));
}
