// PuzzleValidator - checks the puzzle content of a content folder the way a level author needs it:
// every problem at once, each on its own line that names the file, the level, the field and the fault
// ("puzzle/levels.json: level 7: correct[0]: no template words/kat (expected templates/words/kat.json)").
//
// Two stages. CheckContent reads the catalogue and the assets it names without stopping at the first
// fault: a non-empty catalogue; per level a hint, at least one correct word, a difficulty from 0 to 1,
// no word twice, no more letter tiles than the 16 grid cells; per word only the letters a to z, a tile
// template for each letter, an object template showing a picture of the atlas list, and a clip.
// CheckPlayable then loads the puzzle scene for every level and has the bot make every listed word:
// each correct word must bring the win panel and each listed wrong word the lose panel.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class PuzzleWorld;

class PuzzleValidator {
public:
    // The catalogue that the puzzle scene plays, as a content-relative asset name.
    static constexpr const char* kCatalogue = "puzzle/levels";
    static constexpr int kGridCells = 16;

    // `generatedRoot` is where the build's generated clips are (empty for none).
    PuzzleValidator(std::filesystem::path contentRoot, std::filesystem::path generatedRoot);
    ~PuzzleValidator();
    PuzzleValidator(const PuzzleValidator&) = delete;
    PuzzleValidator& operator=(const PuzzleValidator&) = delete;

    // Every problem of the catalogue and the assets it names; empty when there is none.
    std::vector<std::string> CheckContent();
    // Plays every listed word of every level of build `build` (scene 1 is the puzzle); one problem per
    // word that did not end as its list says. Call it after CheckContent found nothing.
    std::vector<std::string> CheckPlayable(const std::string& build);

    // What CheckContent found: levels and words (each word of each list counted).
    int LevelCount() const { return levels_; }
    int WordCount() const { return words_; }

private:
    void Problem(const std::string& where, const std::string& field, const std::string& problem);
    void CheckLevel(const nlohmann::json& level, int index);
    void CheckWord(const nlohmann::json& entry, const std::string& where, const std::string& field);
    void CheckLetterTemplate(char upper, const std::string& where, const std::string& field);
    void LoadPictureList();

    std::filesystem::path contentRoot_;
    std::filesystem::path generatedRoot_;
    std::unique_ptr<PuzzleWorld> puzzle_;  // its asset loader reads the content for every check
    std::string file_;  // the catalogue file as messages name it
    std::vector<std::string> problems_;
    std::vector<std::string> pictures_;   // names of content/assets/pictures.json
    std::vector<char> lettersChecked_;          // tile templates already loaded and checked
    std::map<char, std::string> letterFaults_;  // what is wrong with a letter's tile template
    int levels_ = 0;
    int words_ = 0;
};
