// CatalogueRules - the rule table and its rules.
#include "word/CatalogueRules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "word/CatalogueReader.h"
#include "word/LetterCountTable.h"
#include "word/LevelDifficulty.h"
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

constexpr std::size_t kTrapLookAhead = 3;
constexpr std::size_t kUniqueAnswerLevels = 100;

std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The level's tiles as sorted upper-case letters, one per tile.
std::string TileLetters(const LevelWords& level) {
    std::string letters;
    const LetterCountTable table = LetterCountTable::ForLevel(level);
    for (const auto& [letter, count] : table.Entries()) letters.append(static_cast<std::size_t>(count), letter);
    std::sort(letters.begin(), letters.end());
    return ToUpperAscii(letters);
}

// Two levels in a row on the same tiles play as one level twice, and the second one is given away.
void NewTilesEachLevel(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report) {
    if (level == 0) return;
    const std::string tiles = TileLetters(catalogue.levels[level]);
    if (!tiles.empty() && tiles == TileLetters(catalogue.levels[level - 1]))
        report.Level(level, "", "its tiles " + tiles + " are the tiles of " + CatalogueReport::LevelLabel(level - 1) +
                                    "; give the next level other letters");
}

// A wrong word that answers a level soon after teaches the player to avoid the word they will need.
void TrapIsNoComingAnswer(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report) {
    const std::vector<LevelWords>& levels = catalogue.levels;
    const std::vector<Word>& traps = levels[level].incorrectWords;
    for (std::size_t w = 0; w < traps.size(); ++w) {
        if (!IsReadable(traps[w])) continue;
        for (std::size_t next = level + 1; next < levels.size() && next <= level + kTrapLookAhead; ++next) {
            const auto& answers = levels[next].correctWords;
            if (std::any_of(answers.begin(), answers.end(), [&](const Word& a) { return a.text() == traps[w].text(); }))
                report.Level(level, CatalogueReport::WordField("incorrect", w),
                             Quoted(traps[w].text()) + " loses this level but answers " + CatalogueReport::LevelLabel(next) +
                                 "; pick a wrong word that no level of the next " + std::to_string(kTrapLookAhead) + " answers");
        }
    }
}

// The hint's words in lower case.
std::vector<std::string> HintWords(const std::string& hint) {
    std::vector<std::string> words(1);
    for (char c : hint) {
        if (std::isalpha(static_cast<unsigned char>(c))) words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!words.back().empty()) words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// A hint that names its answer (or its plural) leaves nothing to find.
void HintKeepsItsAnswer(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report) {
    const LevelWords& words = catalogue.levels[level];
    const std::vector<std::string> hint = HintWords(words.levelHint);
    for (std::size_t i = 0; i < words.correctWords.size(); ++i) {
        if (!IsReadable(words.correctWords[i])) continue;
        const std::string answer = words.correctWords[i].text();
        const bool named = std::any_of(hint.begin(), hint.end(), [&](const std::string& h) {
            return h == answer || h == answer + "s" || h == answer + "es";
        });
        if (named)
            report.Level(level, "hint", "names its own answer " + Quoted(answer) + " (" +
                                            CatalogueReport::WordField("correct", i) + ")");
    }
}

// Early on each answer is new: a child who meets the same answer twice in the first levels feels the
// game repeat itself. Later levels may come back to a word with another hint and board.
void AnswersAreNewEarlyOn(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report) {
    if (level >= kUniqueAnswerLevels) return;
    const std::vector<Word>& answers = catalogue.levels[level].correctWords;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (!IsReadable(answers[i])) continue;
        for (std::size_t before = 0; before < level; ++before) {
            const auto& earlier = catalogue.levels[before].correctWords;
            if (std::none_of(earlier.begin(), earlier.end(), [&](const Word& w) { return w.text() == answers[i].text(); }))
                continue;
            report.Level(level, CatalogueReport::WordField("correct", i),
                         Quoted(answers[i].text()) + " already answers " + CatalogueReport::LevelLabel(before) + "; the first " +
                             std::to_string(kUniqueAnswerLevels) + " levels use each answer once");
            break;
        }
    }
}

// The catalogue rises by the measured difficulty: a level may rest the player a little below the
// hardest level so far, and may climb only a gentle step above the level before it.
void InDifficultyOrder(const CatalogueContext& catalogue, std::size_t level, CatalogueReport& report) {
    if (!catalogue.difficulty || level >= catalogue.difficulty->size()) return;
    // A level without a correct word has no measure (its fault is reported already): it is skipped.
    const DifficultySoFar& d = (*catalogue.difficulty)[level];
    if (!d.measured || d.previous < 0) return;
    if (d.score < d.peak - kDifficultyDipTolerance)
        report.Level(level, "", "its difficulty " + OneDecimal(d.score) + " lies more than " + OneDecimal(kDifficultyDipTolerance) +
                                    " below " + CatalogueReport::LevelLabel(d.hardest) + "'s " + OneDecimal(d.peak) +
                                    "; move it earlier");
    else if (d.score > d.previous + kDifficultyStepTolerance)
        report.Level(level, "", "its difficulty " + OneDecimal(d.score) + " rises more than " + OneDecimal(kDifficultyStepTolerance) +
                                    " above the previous level's " + OneDecimal(d.previous) + "; move it later");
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
    // What makes a catalogue dull or unfair still plays; validate holds authors to it.
    {"other tiles than the level before", Enforced::OnValidate, &NewTilesEachLevel},
    {"no wrong word that answers one of the next levels", Enforced::OnValidate, &TrapIsNoComingAnswer},
    {"a hint that does not name its answer", Enforced::OnValidate, &HintKeepsItsAnswer},
    {"each answer once in the first levels", Enforced::OnValidate, &AnswersAreNewEarlyOn},
    {"levels in order of difficulty", Enforced::OnValidate, &InDifficultyOrder},
};

}  // namespace

std::span<const CatalogueRule> CatalogueRules() { return kRules; }

std::vector<DifficultySoFar> MeasureDifficulties(const std::vector<LevelWords>& levels) {
    std::vector<DifficultySoFar> measures(levels.size());
    float peak = 0, previous = -1;
    std::size_t hardest = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        DifficultySoFar& d = measures[i];
        d.peak = peak;
        d.hardest = hardest;
        d.previous = previous;
        d.measured = !levels[i].correctWords.empty();
        if (!d.measured) continue;
        d.score = LevelDifficulty::Of(levels[i]).score;
        previous = d.score;
        if (d.score > peak) peak = d.score, hardest = i;
    }
    return measures;
}

void CheckCatalogueRules(const CatalogueContext& catalogue, CatalogueReport& report) {
    // Measured once here: the order rule would otherwise measure every level before each one.
    std::vector<DifficultySoFar> measured;
    CatalogueContext context = catalogue;
    if (!context.difficulty && context.validating) {
        measured = MeasureDifficulties(context.levels);
        context.difficulty = &measured;
    }
    for (std::size_t level = 0; level < context.levels.size(); ++level)
        for (const CatalogueRule& rule : kRules)
            if (rule.enforced == Enforced::OnLoad || context.validating) rule.check(context, level, report);
}

void ForEachWord(const LevelWords& level, const std::function<void(const Word&, const std::string&)>& visit) {
    for (const auto& [list, words] : {std::pair{"correct", &level.correctWords}, std::pair{"incorrect", &level.incorrectWords}})
        for (std::size_t i = 0; i < words->size(); ++i)
            if (IsReadable((*words)[i])) visit((*words)[i], CatalogueReport::WordField(list, i));
}
