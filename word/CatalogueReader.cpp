// CatalogueReader - the level catalogue's format, read field by field.
#include "word/CatalogueReader.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/Template.h"
#include "word/WordText.h"

namespace {

using nlohmann::json;

// Read reports every level key outside this list as unknown, so a new field needs its key here as
// well as its own reader. The message in Read spells the same keys out again.
constexpr const char* kLevelKeys[] = {"hint", "correct", "incorrect", "difficulty", "reasons"};
// A reason is one line on the lose panel.
constexpr std::size_t kMaxReasonLength = 80;

// Ends a message about a value of the wrong JSON type with the type that was there, for example
// "found number" or "found null".
std::string Found(const json& j) { return "found " + std::string(j.type_name()); }

// One level being read.
struct LevelReader {
    CatalogueReport& report;
    std::size_t index;
    // May be null: Read then checks the format alone and leaves each word's prefab and clip unset.
    AssetLoader* assets;

    // Only records the fault and returns, so each caller must still supply a fallback value or
    // skip the entry itself.
    void Problem(std::string field, std::string problem) const { report.Level(index, std::move(field), std::move(problem)); }

    std::string ReadHint(const json& level) const {
        auto it = level.find("hint");
        if (it == level.end()) Problem("hint", "missing (the text shown while the level is played)");
        else if (!it->is_string()) Problem("hint", "expected a text, " + Found(*it));
        else if (it->get<std::string>().find_first_not_of(" \t\r\n") == std::string::npos)
            Problem("hint", "is empty; the player needs a hint to find the word");
        else return it->get<std::string>();
        // Every reported fault ends up here, so a bad hint reads as an empty text. A good one is
        // returned as authored, with any spaces around it.
        return {};
    }

    float ReadDifficulty(const json& level) const {
        auto it = level.find("difficulty");
        // The key is optional: without it the level gets 0 and nothing is reported.
        if (it == level.end()) return 0;
        if (!it->is_number()) {
            Problem("difficulty", "expected a number from 0 to 1, " + Found(*it));
            return 0;
        }
        const double d = it->get<double>();
        // Tested as a double, before the narrowing below: 1.00000001 is refused here, though as a
        // float it would round to exactly 1. The negated form also refuses a NaN, which fails both
        // comparisons.
        if (!(d >= 0 && d <= 1)) {
            Problem("difficulty", "is " + it->dump() + "; it must lie from 0 to 1");
            return 0;
        }
        return static_cast<float>(d);
    }

    // {"<listed wrong word>": "<why it is wrong>"}: optional, each key one of the level's incorrect words.
    std::map<std::string, std::string> ReadReasons(const json& level, const std::vector<Word>& incorrect) const {
        std::map<std::string, std::string> reasons;
        auto it = level.find("reasons");
        if (it == level.end()) return reasons;
        if (!it->is_object()) {
            Problem("reasons", "expected {\"<wrong word>\": \"<one short line>\", ...}, " + Found(*it));
            return reasons;
        }
        for (const auto& [key, value] : it->items()) {
            const std::string field = "reasons." + key;
            // The result is keyed by the lower-cased word, so the keys "Dog" and "dog" share one
            // entry and the one visited later overwrites the other.
            const std::string word = ToLowerAscii(key);
            const bool listed = std::any_of(incorrect.begin(), incorrect.end(), [&](const Word& w) { return w.text() == word; });
            if (!listed) {
                Problem(field, Quoted(key) + " is not one of the level's incorrect words");
                continue;
            }
            if (!value.is_string()) {
                Problem(field, "expected a text, " + Found(value));
                continue;
            }
            const std::string line = value.get<std::string>();
            // The tests form one chain, so a line gets at most one report: a lone line break
            // counts as empty, not as a break. A line of 80 passes, one of 81 is reported, and
            // only a line that passes them all is stored.
            if (line.find_first_not_of(" \t\r\n") == std::string::npos) Problem(field, "is empty");
            else if (line.find('\n') != std::string::npos) Problem(field, "holds a line break; a reason is one line");
            else if (line.size() > kMaxReasonLength)
                Problem(field, "is " + std::to_string(line.size()) + " characters long; at most " +
                                   std::to_string(kMaxReasonLength) + " fit on the lose panel");
            else reasons[word] = line;
        }
        return reasons;
    }

    std::vector<Word> ReadWords(const json& level, const char* list, bool required) const {
        auto it = level.find(list);
        if (it == level.end()) {
            if (required) Problem(list, "missing (a level needs at least one correct word)");
            return {};
        }
        if (!it->is_array()) {
            Problem(list, "expected a list of words [\"cat\", ...], " + Found(*it));
            return {};
        }
        // No return is needed after this report: the loop below runs zero times and the level gets
        // an empty list.
        if (required && it->empty()) Problem(list, "is empty; a level needs at least one correct word");
        std::vector<Word> words;
        // Adds one Word per JSON entry, refused ones included. LoadAssets depends on this, as it
        // rebuilds the field name from the position in the vector: the third entry of "correct" is
        // correct[2] in both places.
        for (std::size_t i = 0; i < it->size(); ++i) words.push_back(ReadWord((*it)[i], CatalogueReport::WordField(list, i)));
        return words;
    }

    Word ReadWord(const json& j, const std::string& field) const {
        if (!j.is_string()) {
            Problem(field, "expected a word in quotes, " + Found(j));
            return {};
        }
        const std::string name = j.get<std::string>();
        // Needs its own test: find_first_not_of finds nothing in an empty string, so the letter
        // check below would let it through, and the nameless Word would be skipped later without
        // any report.
        if (name.empty()) {
            Problem(field, "is empty");
            return {};
        }
        // The lower-cased copy serves only the letter check. "Cat" is accepted and keeps its
        // capital in the Word's name, while "ice cream" and "café" are refused for the space and
        // the accented letter.
        const std::string lower = ToLowerAscii(name);
        if (lower.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
            Problem(field, Quoted(name) + " holds a character other than the letters a to z; tiles exist only for those");
            return {};
        }
        return Word{name, {}, {}};
    }

    // Finds each word's object and sound by the naming convention: template and clip "words/<text>".
    void LoadAssets(std::vector<Word>& words, const char* list) const {
        for (std::size_t i = 0; i < words.size(); ++i) {
            Word& w = words[i];
            // A refused word has no text to build an asset name from, and ReadWord has reported it
            // already.
            if (!IsReadable(w)) continue;
            const std::string field = CatalogueReport::WordField(list, i);
            const std::string asset = "words/" + w.text();
            const std::string templateFile = "templates/" + asset + ".json";
            // Loaded first and looked for only when that fails: a catalogue names hundreds of words, and
            // their files are nearly always there.
            std::string problem;
            // A failed load is sorted into two messages: no such file, which tells the author what
            // to add, or a file that is there but refused, which passes on the loader's reason.
            // The clip below follows the same pattern and may reuse `problem`, since each text is
            // read only after its own load has failed.
            if (auto prefab = TryLoad<Template>(asset, problem))
                w.prefab = AssetRef<Template>(asset, std::move(prefab));
            else if (!AssetLoader::IsFile(assets->Resolve(templateFile, report.File())))
                Problem(field, Quoted(w.text()) + " has no prefab (expected " + templateFile +
                                   "; scripts/make-puzzle-templates writes one per picture of assets/pictures.json)");
            else
                Problem(field, "the prefab " + asset + " is broken: " + problem);
            // Spoken words may come from the build's generated assets, not only the content.
            if (auto clip = TryLoad<AudioClip>(asset, problem))
                w.clip = AssetRef<AudioClip>(asset, std::move(clip));
            else if (!FindClipFile(*assets, asset))
                Problem(field, Quoted(w.text()) + " has no clip (expected sounds/" + asset + ".wav in the content, or " +
                                   asset + ".wav among the generated assets: list the word in assets/words.json)");
            else
                Problem(field, "the clip " + asset + " is broken: " + problem);
        }
    }

    // The asset, or nullptr with the loader's refusal in `problem`.
    template <class T>
    std::shared_ptr<const T> TryLoad(const std::string& asset, std::string& problem) const {
        // Only a ContentError becomes a report. Any other exception leaves the reader and ends the
        // whole catalogue's reading.
        try {
            return assets->Load<T>(asset);
        } catch (const ContentError& e) {
            problem = e.what();
            return nullptr;
        }
    }

    // Builds the level from whatever parts can be read; a fault in one field does not keep the
    // others from being read.
    LevelWords Read(const json& entry) const {
        LevelWords level;
        // Must return before the loop over items(): for an array that would hand out the indexes
        // "0", "1", ... as keys, each reported as unknown.
        if (!entry.is_object()) {
            Problem("", "expected a level {\"hint\": ..., \"correct\": [...]}, " + Found(entry));
            return level;
        }
        for (const auto& [key, _] : entry.items())
            if (std::find(std::begin(kLevelKeys), std::end(kLevelKeys), key) == std::end(kLevelKeys))
                Problem(key, "unknown key (a level takes: hint, correct, incorrect, difficulty, reasons)");
        level.levelHint = ReadHint(entry);
        level.correctWords = ReadWords(entry, "correct", true);
        level.incorrectWords = ReadWords(entry, "incorrect", false);
        level.difficulty = ReadDifficulty(entry);
        // Has to follow the incorrect words, because ReadReasons accepts a key only if it is found
        // among them.
        level.reasons = ReadReasons(entry, level.incorrectWords);
        if (assets) {
            LoadAssets(level.correctWords, "correct");
            LoadAssets(level.incorrectWords, "incorrect");
        }
        return level;
    }
};

}  // namespace

std::vector<LevelWords> ReadCatalogue(const json& j, CatalogueReport& report, AssetLoader* assets) {
    // The contains() test also guards j["levels"] below: on a const json object, operator[] with
    // an absent key is undefined behaviour and does not insert one.
    if (!j.is_object() || !j.contains("levels")) {
        report.Catalogue("levels", "a level catalogue is {\"levels\": [ {\"hint\": ..., \"correct\": [...]}, ... ]}");
        return {};
    }
    for (const auto& [key, _] : j.items())
        if (key != "levels") report.Catalogue(key, "unknown key (a level catalogue takes: levels)");
    const json& list = j["levels"];
    if (!list.is_array()) {
        report.Catalogue("levels", "expected a list of levels [...], " + Found(list));
        return {};
    }
    if (list.empty()) report.Catalogue("levels", "is empty; the catalogue needs at least one level");
    std::vector<LevelWords> levels;
    // Each entry gets its own LevelReader carrying its index, and each yields one record even when
    // it is faulty. So levels[i] is entry i of the file, and reports made later from an index
    // still name the right level.
    for (std::size_t i = 0; i < list.size(); ++i) levels.push_back(LevelReader{report, i, assets}.Read(list[i]));
    return levels;
}
