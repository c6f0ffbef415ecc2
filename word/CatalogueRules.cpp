// CatalogueRules - the rule table and its rules.
#include "word/CatalogueRules.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "word/CatalogueReader.h"
#include "word/LetterCountTable.h"
#include "word/PuzzleGrid.h"
#include "word/WordText.h"

namespace {


constexpr std::size_t kMaxCorrectWords = 3;
constexpr std::size_t kMaxIncorrectWords = 2;

// A level's words name different things: the same word twice would have one of its lists never reached.
void NoWordTwice(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report) {
    std::map<std::string, std::string> seen;  // text -> field that listed it first
    ForEachWord(catalogue.levels[level], [&](const Word& word, const std::string& field) {
        if (auto [it, fresh] = seen.emplace(word.text(), field); !fresh)
            report.Level(level, field, Quoted(word.text()) + " is listed twice in this level (also " + it->second + ")");
    });
}

// A level offers one to three words that win it and up to two that lose it: more crowds the grid with
// words the hint cannot point at, and a child reading the hint cannot guess them.
void HoldsFewWords(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report) {
    const LevelWords& words = catalogue.levels[level];
    if (words.correctWords.size() > kMaxCorrectWords)
        report.Level(level, "correct", "lists " + std::to_string(words.correctWords.size()) +
                                           " words; a level takes one to " + std::to_string(kMaxCorrectWords));
    if (words.incorrectWords.size() > kMaxIncorrectWords)
        report.Level(level, "incorrect", "lists " + std::to_string(words.incorrectWords.size()) +
                                             " words; a level takes up to " + std::to_string(kMaxIncorrectWords));
}

// Every tile the level needs has a cell of its own.
void FitsTheGrid(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report) {
    LetterCountTable letters;
    ForEachWord(catalogue.levels[level], [&](const Word& word, const std::string&) { letters.AddWord(word); });
    const int tiles = letters.TileCount();
    if (tiles > PuzzleGrid::kCells)
        report.Level(level, "", "its words need " + std::to_string(tiles) + " letter tiles, but the grid has only " +
                                    std::to_string(PuzzleGrid::kCells) +
                                    " cells (a letter counts as often as the word that uses it most)");
}

// Each letter of each word can be laid out as a tile.
void EveryLetterHasATile(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report) {
    if (!catalogue.tiles) return;
    ForEachWord(catalogue.levels[level], [&](const Word& word, const std::string& field) {
        std::string seen;
        for (char c : ToUpperAscii(word.text())) {
            if (seen.find(c) != std::string::npos) continue;
            seen += c;
            if (auto problem = catalogue.tiles->TileProblem(c)) report.Level(level, field, *problem);
        }
    });
}

// The pictures that a template's renderers show ("material": {"picture": ...}), its children included.
void CollectPictures(const TemplateNode& node, std::vector<std::string>& out) {
    for (const ComponentSpec& c : node.components) {
        if (c.type != "MeshRenderer" && c.type != "Image") continue;
        const nlohmann::json& s = c.settings;
        if (s.contains("material") && s["material"].is_object() && s["material"].contains("picture") &&
            s["material"]["picture"].is_string())
            out.push_back(s["material"]["picture"].get<std::string>());
        if (s.contains("picture") && s["picture"].is_string()) out.push_back(s["picture"].get<std::string>());
    }
    for (const TemplateNode& child : node.children) CollectPictures(child, out);
}

// The object that flies into the mouth shows a picture that the picture atlas holds.
void ObjectShowsAListedPicture(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report) {
    if (!catalogue.pictures) return;
    const std::vector<std::string>& listed = *catalogue.pictures;
    ForEachWord(catalogue.levels[level], [&](const Word& word, const std::string& field) {
        if (!word.prefab) return;  // reported by the reader
        std::vector<std::string> shown;
        CollectPictures(word.prefab->Root(), shown);
        const bool found = std::any_of(shown.begin(), shown.end(), [&](const std::string& p) {
            return std::find(listed.begin(), listed.end(), p) != listed.end();
        });
        if (!found)
            report.Level(level, field, "the prefab " + word.prefab.Name() + " shows no picture of assets/pictures.json" +
                                           (shown.empty() ? "" : " (it names " + Quoted(shown.front()) + ")"));
    });
}

using Enforced = CatalogueRule::Enforced;

constexpr CatalogueRule kRules[] = {
    {"no word twice in a level", Enforced::OnLoad, &NoWordTwice},
    {"the level's tiles fit the grid", Enforced::OnLoad, &FitsTheGrid},
    // A longer list still plays; only validate holds authors to it.
    {"one to three correct words, up to two incorrect ones", Enforced::OnValidate, &HoldsFewWords},
    {"a tile for every letter", Enforced::OnLoad, &EveryLetterHasATile},
    // The picture list belongs to the asset pipeline; a card that shows another picture still plays.
    {"each word's object shows a listed picture", Enforced::OnValidate, &ObjectShowsAListedPicture},
};

}  // namespace

std::span<const CatalogueRule> CatalogueRules() { return kRules; }

void CheckCatalogueRules(const CatalogueContext& catalogue, CatalogueReport& report) {
    for (std::size_t level = 0; level < catalogue.levels.size(); ++level)
        for (const CatalogueRule& rule : kRules)
            if (rule.enforced == Enforced::OnLoad || catalogue.validating) rule.check(catalogue, level, report);
}

void ForEachWord(const LevelWords& level, const std::function<void(const Word&, const std::string&)>& visit) {
    for (const auto& [list, words] : {std::pair{"correct", &level.correctWords}, std::pair{"incorrect", &level.incorrectWords}})
        for (std::size_t i = 0; i < words->size(); ++i)
            if (IsReadable((*words)[i])) visit((*words)[i], CatalogueReport::WordField(list, i));
}
