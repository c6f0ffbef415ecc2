// PuzzleValidator - the checks behind `wordrun validate`, reading the catalogue as plain JSON so that
// every fault is found in one pass, then proving each level playable with the bot.
#include "app/validate/PuzzleValidator.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/bot/PuzzleBot.h"
#include "app/bot/PuzzleWorld.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ContentError.h"
#include "platform/content/Template.h"
#include "word/LevelCatalogue.h"
#include "word/WordManager.h"

namespace {

using nlohmann::json;

constexpr const char* kLevelKeys[] = {"hint", "correct", "incorrect", "difficulty"};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string LevelLabel(int index) { return "level " + std::to_string(index + 1); }

std::string LowerWord(const std::string& word) {
    std::string out = word;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The pictures that a template's renderers show ("material": {"picture": ...}), its children included.
void CollectPictures(const TemplateNode& node, std::vector<std::string>& out) {
    for (const ComponentSpec& c : node.components) {
        if (c.type != "MeshRenderer" && c.type != "Image") continue;
        const json& s = c.settings;
        if (s.contains("material") && s["material"].is_object() && s["material"].contains("picture") &&
            s["material"]["picture"].is_string())
            out.push_back(s["material"]["picture"].get<std::string>());
        if (s.contains("picture") && s["picture"].is_string()) out.push_back(s["picture"].get<std::string>());
    }
    for (const TemplateNode& child : node.children) CollectPictures(child, out);
}

bool HasComponent(const TemplateNode& node, const std::string& type) {
    return std::any_of(node.components.begin(), node.components.end(),
                       [&](const ComponentSpec& c) { return c.type == type; });
}

}  // namespace

PuzzleValidator::PuzzleValidator(std::filesystem::path contentRoot, std::filesystem::path generatedRoot)
    : contentRoot_(std::move(contentRoot)), generatedRoot_(std::move(generatedRoot)),
      puzzle_(std::make_unique<PuzzleWorld>(contentRoot_, generatedRoot_, 1)), file_(std::string(kCatalogue) + ".json") {}

PuzzleValidator::~PuzzleValidator() = default;

void PuzzleValidator::Problem(const std::string& where, const std::string& field, const std::string& problem) {
    std::string line = file_;
    if (!where.empty()) line += ": " + where;
    if (!field.empty()) line += ": " + field;
    problems_.push_back(line + ": " + problem);
}

void PuzzleValidator::LoadPictureList() {
    pictures_.clear();
    const std::filesystem::path list = contentRoot_ / "assets" / "pictures.json";
    try {
        json j = ParseJsonText(AssetLoader::ReadText(list), "assets/pictures.json");
        if (!j.is_array()) throw ContentError("assets/pictures.json", "", "", "expected a list of pictures");
        for (const json& entry : j)
            if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
                pictures_.push_back(entry["name"].get<std::string>());
    } catch (const ContentError& e) {
        problems_.push_back(std::string(e.what()) + " (the word pictures are drawn from this list)");
    }
}

std::vector<std::string> PuzzleValidator::CheckContent() {
    problems_.clear();
    levels_ = 0;
    words_ = 0;
    LoadPictureList();
    const std::filesystem::path file = contentRoot_ / file_;
    if (!std::filesystem::exists(file)) {
        Problem("", "", "no level catalogue (expected this file in " + contentRoot_.string() + ")");
        return problems_;
    }
    json j;
    try {
        j = ParseJsonText(AssetLoader::ReadText(file), file_);
    } catch (const ContentError& e) {
        problems_.push_back(e.what());
        return problems_;
    }
    if (!j.is_object() || !j.contains("levels")) {
        Problem("", "levels", "missing; a level catalogue is {\"levels\": [ {\"hint\": ..., \"correct\": [...]}, ... ]}");
        return problems_;
    }
    for (const auto& [key, _] : j.items())
        if (key != "levels") Problem("", key, "unknown key (a level catalogue takes: levels)");
    const json& list = j["levels"];
    if (!list.is_array()) {
        Problem("", "levels", "expected a list of levels [...], found " + std::string(list.type_name()));
        return problems_;
    }
    if (list.empty()) Problem("", "levels", "is empty; the catalogue needs at least one level");
    for (std::size_t i = 0; i < list.size(); ++i) CheckLevel(list[i], static_cast<int>(i));
    levels_ = static_cast<int>(list.size());
    return problems_;
}

void PuzzleValidator::CheckLevel(const json& level, int index) {
    const std::string where = LevelLabel(index);
    if (!level.is_object()) {
        Problem(where, "", "expected a level {\"hint\": ..., \"correct\": [...]}, found " + std::string(level.type_name()));
        return;
    }
    for (const auto& [key, _] : level.items())
        if (std::find(std::begin(kLevelKeys), std::end(kLevelKeys), key) == std::end(kLevelKeys))
            Problem(where, key, "unknown key (a level takes: hint, correct, incorrect, difficulty)");

    if (!level.contains("hint")) Problem(where, "hint", "missing (the text shown while the level is played)");
    else if (!level["hint"].is_string()) Problem(where, "hint", "expected a text, found " + std::string(level["hint"].type_name()));
    else if (level["hint"].get<std::string>().find_first_not_of(" \t") == std::string::npos)
        Problem(where, "hint", "is empty; the player needs a hint to find the word");

    if (level.contains("difficulty")) {
        const json& d = level["difficulty"];
        if (!d.is_number()) Problem(where, "difficulty", "expected a number from 0 to 1, found " + std::string(d.type_name()));
        else if (!(d.get<double>() >= 0 && d.get<double>() <= 1))
            Problem(where, "difficulty", "is " + d.dump() + "; it must lie from 0 to 1");
    }

    // Words of both lists, in the order the grid counts them.
    std::map<std::string, std::string> seen;  // word -> field that listed it first
    std::map<char, int> tiles;                // letter -> largest count in one word
    for (const char* key : {"correct", "incorrect"}) {
        const bool required = std::string(key) == "correct";
        if (!level.contains(key)) {
            if (required) Problem(where, key, "missing; a level needs at least one correct word");
            continue;
        }
        const json& words = level[key];
        if (!words.is_array()) {
            Problem(where, key, "expected a list of words [\"cat\", ...], found " + std::string(words.type_name()));
            continue;
        }
        if (required && words.empty()) Problem(where, key, "is empty; a level needs at least one correct word");
        for (std::size_t w = 0; w < words.size(); ++w) {
            const std::string field = std::string(key) + "[" + std::to_string(w) + "]";
            const json& entry = words[w];
            if (!entry.is_string()) {
                Problem(where, field, "expected a word in quotes, found " + std::string(entry.type_name()));
                continue;
            }
            const std::string text = LowerWord(entry.get<std::string>());
            if (auto [it, fresh] = seen.emplace(text, field); !fresh) {
                Problem(where, field, Quoted(text) + " is listed twice in this level (also " + it->second + ")");
                continue;
            }
            ++words_;
            CheckWord(entry, where, field);
            std::map<char, int> own;
            for (char c : text) tiles[c] = std::max(tiles[c], ++own[c]);
        }
    }
    int count = 0;
    for (const auto& [_, n] : tiles) count += n;
    if (count > kGridCells)
        Problem(where, "tiles", "its words need " + std::to_string(count) + " letter tiles, but the grid has only " +
                                    std::to_string(kGridCells) + " cells (a letter counts as often as the word that uses it most)");
}

void PuzzleValidator::CheckWord(const json& entry, const std::string& where, const std::string& field) {
    const std::string name = entry.get<std::string>();
    if (name.empty()) {
        Problem(where, field, "is empty");
        return;
    }
    const std::string text = LowerWord(name);
    if (text.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
        Problem(where, field, Quoted(name) + " holds a character other than the letters a to z; tiles exist only for those");
        return;
    }
    std::set<char> letters(text.begin(), text.end());
    for (char c : letters) CheckLetterTemplate(static_cast<char>(c - 'a' + 'A'), where, field);

    // The object that flies into the mouth: a template that shows the word's picture.
    const std::string asset = "words/" + text;
    const std::string templateFile = "templates/" + asset + ".json";
    if (!std::filesystem::exists(contentRoot_ / templateFile)) {
        Problem(where, field, Quoted(text) + " has no prefab (expected " + templateFile +
                                  "; scripts/make-puzzle-templates writes one per picture of assets/pictures.json)");
    } else {
        try {
            std::vector<std::string> shown;
            CollectPictures(puzzle_->Assets().LoadTemplate(asset)->Root(), shown);
            const bool listed = std::any_of(shown.begin(), shown.end(), [&](const std::string& p) {
                return std::find(pictures_.begin(), pictures_.end(), p) != pictures_.end();
            });
            if (!listed)
                Problem(where, field, "the prefab " + asset + " shows no picture of assets/pictures.json" +
                                          (shown.empty() ? "" : " (it names " + Quoted(shown.front()) + ")"));
        } catch (const ContentError& e) {
            Problem(where, field, "the prefab " + asset + " is broken: " + e.what());
        }
    }

    // The spoken word.
    if (!FindClipFile(puzzle_->Assets(), asset)) {
        Problem(where, field, Quoted(text) + " has no clip (expected sounds/" + asset + ".wav in the content, or " + asset +
                                  ".wav among the generated assets: list the word in assets/words.json)");
    } else {
        try {
            puzzle_->Assets().Load<AudioClip>(asset);
        } catch (const ContentError& e) {
            Problem(where, field, "the clip " + asset + " is broken: " + e.what());
        }
    }
}

void PuzzleValidator::CheckLetterTemplate(char upper, const std::string& where, const std::string& field) {
    const bool checked = std::find(lettersChecked_.begin(), lettersChecked_.end(), upper) != lettersChecked_.end();
    if (!checked) {
        lettersChecked_.push_back(upper);
        const std::string name = std::string(WordManager::OBJ_PREFIX) + upper;
        std::string fault;
        if (!std::filesystem::exists(contentRoot_ / ("templates/" + name + ".json"))) {
            fault = "no tile template for the letter " + std::string(1, upper) + " (expected templates/" + name + ".json)";
        } else {
            try {
                if (!HasComponent(puzzle_->Assets().LoadTemplate(name)->Root(), "Letter"))
                    fault = "the tile template " + name + " has no Letter component on its root object";
            } catch (const ContentError& e) {
                fault = "the tile template " + name + " is broken: " + e.what();
            }
        }
        if (!fault.empty()) letterFaults_[upper] = fault;
    }
    if (auto it = letterFaults_.find(upper); it != letterFaults_.end()) Problem(where, field, it->second);
}

std::vector<std::string> PuzzleValidator::CheckPlayable(const std::string& build) {
    std::vector<std::string> problems;
    std::shared_ptr<const LevelCatalogue> catalogue;
    try {
        catalogue = puzzle_->Assets().Load<LevelCatalogue>(kCatalogue);
    } catch (const ContentError& e) {
        return {e.what()};
    }

    if (!puzzle_->UseBuild(build)) return {puzzle_->Error()};
    PuzzleBot bot(puzzle_->GetWorld(), [this] { puzzle_->Step(); }, 1);

    const auto& levels = catalogue->Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string where = LevelLabel(static_cast<int>(i));
        for (int expected : {1, 0}) {
            const auto& words = expected == 1 ? levels[i].correctWords : levels[i].incorrectWords;
            for (std::size_t w = 0; w < words.size(); ++w) {
                const std::string field = std::string(expected == 1 ? "correct" : "incorrect") + "[" + std::to_string(w) + "]";
                auto fail = [&](const std::string& what) {
                    problems.push_back(file_ + ": " + where + ": " + field + ": " + what);
                };
                // Each word gets the level afresh, as a player reaching it would.
                if (!puzzle_->LoadLevel(static_cast<int>(i))) return {file_ + ": build \"" + build + "\": " + puzzle_->Error()};
                if (!bot.WaitForLevel()) {
                    fail("the level did not start: " + bot.Problem());
                    continue;
                }
                if (bot.Manager()->PlayedLevel() != static_cast<int>(i)) {
                    fail("the scene played catalogue entry " + std::to_string(bot.Manager()->PlayedLevel() + 1) + " instead");
                    continue;
                }
                const std::string text = words[w].text();
                if (!bot.MakeWord(text, expected))
                    fail(std::string("the bot could not ") + (expected == 1 ? "win" : "lose") + " with " + Quoted(text) +
                         ": " + bot.Problem());
            }
        }
    }
    return problems;
}
