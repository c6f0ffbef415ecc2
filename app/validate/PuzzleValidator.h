// PuzzleValidator - checks the puzzle content of a content folder the way a level author needs it:
// every problem at once, each on its own line that names the file, the level, the field and the fault
// ("puzzle/levels.json: level 7: correct[0]: "kat" has no prefab (expected templates/words/kat.json; ...)").
//
// Two stages. CheckContent runs the catalogue's reader and rules (CatalogueReader, CatalogueRules), the
// same that refuse a catalogue at load, but goes on after each problem; it also gives the rules the
// content's tile templates and its picture list (assets/pictures.json). CheckPlayable then loads the
// puzzle scene for every level and has the bot make every listed word: each correct word must bring the
// win panel and each listed wrong word the lose panel. The levels are shared out among worker threads,
// each playing on a session of its own; the problems come back in catalogue order whatever their number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class PuzzleBot;
class Session;
struct LevelWords;

class PuzzleValidator {
public:
    // The catalogue that the puzzle scene plays, as a content-relative asset name.
    static constexpr const char* kCatalogue = "puzzle/levels";

    // `generatedRoot` is where the build's generated clips are (empty for none).
    PuzzleValidator(std::filesystem::path contentRoot, std::filesystem::path generatedRoot);
    ~PuzzleValidator();
    PuzzleValidator(const PuzzleValidator&) = delete;
    PuzzleValidator& operator=(const PuzzleValidator&) = delete;

    // Every problem of the catalogue and the assets it names; empty when there is none.
    std::vector<std::string> CheckContent();
    // Starts build `build` as the game does (its start scene must load and hand over to the puzzle,
    // scene 1), then plays every listed word of every level on `jobs` threads (0: DefaultJobs()); one
    // problem per word that did not end as its list says. Call it after CheckContent found nothing.
    std::vector<std::string> CheckPlayable(const std::string& build, int jobs = 0);
    // One thread per core this process may run on, at most kMaxDefaultJobs.
    static int DefaultJobs();
    static constexpr int kMaxDefaultJobs = 8;

    // What CheckContent found: levels and words (each word of each list counted).
    int LevelCount() const { return levels_; }
    int WordCount() const { return words_; }
    // The difficulty curve of the catalogue CheckContent read: one line per level, in play order.
    const std::vector<std::string>& Curve() const { return curve_; }

private:
    // Frames the start scene has to reach the puzzle scene (2 s at 60 frames a second).
    static constexpr int kStartFrames = 120;

    // What playing one level's words found.
    struct LevelOutcome {
        std::vector<std::string> problems;  // one per word that did not end as its list says
        std::string stop;                   // the scene did not load: the whole check ends with this
    };

    // Puts `session` on build `build` and plays its start scene until it hands over to the puzzle
    // scene; the problem, or empty.
    static std::string CheckStartScene(Session& session, const std::string& build);
    // Plays each listed word of catalogue entry `index` on a fresh load of its level.
    LevelOutcome PlayLevel(Session& session, PuzzleBot& bot, const LevelWords& level, std::size_t index,
                           const std::string& build) const;
    // The random seed a word's level is laid out with.
    static std::uint64_t WordSeed(std::size_t level, int expected, std::size_t word);
    // Reads assets/pictures.json into pictures_; the problem when it cannot.
    std::vector<std::string> LoadPictureList();

    std::filesystem::path contentRoot_;
    std::filesystem::path generatedRoot_;
    std::unique_ptr<Session> puzzle_;  // its asset loader reads the content for every check
    std::string file_;  // the catalogue file as messages name it
    std::vector<std::string> pictures_;  // names of content/assets/pictures.json
    int levels_ = 0;
    int words_ = 0;
    std::vector<std::string> curve_;
};
