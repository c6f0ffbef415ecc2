// CatalogueReport - where the level catalogue's reader and rules report problems: it names the file and
// the level (counted from 1) for them, so every message reads "puzzle/levels.json: level 7: correct[0]: ...".
#pragma once

#include <cstddef>
#include <string>

#include "platform/content/ProblemSink.h"

class CatalogueReport {
public:
    CatalogueReport(ProblemSink& sink, std::string file) : sink_(sink), file_(std::move(file)) {}

    const std::string& File() const { return file_; }

    // A problem of the catalogue as a whole ("levels: is empty").
    void Catalogue(std::string field, std::string problem) {
        ++count_;
        sink_.Report({file_, "", std::move(field), std::move(problem)});
    }
    // A problem of level `index` (from 0) at `field`; an empty field stands for the level as a whole.
    void Level(std::size_t index, std::string field, std::string problem) {
        ++count_;
        sink_.Report({file_, LevelLabel(index), std::move(field), std::move(problem)});
    }
    // Problems reported so far.
    int Count() const { return count_; }

    // "level 3" for index 2: how messages name a level.
    static std::string LevelLabel(std::size_t index) { return "level " + std::to_string(index + 1); }
    // "correct[2]": how messages name a word of one of a level's lists.
    static std::string WordField(const char* list, std::size_t index) {
        return std::string(list) + "[" + std::to_string(index) + "]";
    }

private:
    ProblemSink& sink_;
    std::string file_;
    int count_ = 0;
};
