// ProgramTest - a test that runs the wordrun program in a scratch folder of its own and reads what it
// printed (standard output to out.txt, standard error to err.txt); with copies of the shipped content
// to change, and JSON files edited in place.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ScratchFolder.h"

class ProgramTest : public ::testing::Test {
protected:
    explicit ProgramTest(const std::string& label) : folder_(label), dir_(folder_.Path()) {}

    // Runs `wordrun ARGS`; the exit status, or -1 when the program did not exit normally.
    int Run(const std::string& args);
    std::string Read(const std::string& name) const { return folder_.Read(name); }
    std::vector<std::string> OutLines() const;

    // A fresh copy of the shipped content at <scratch>/content (an earlier copy is replaced).
    std::filesystem::path CopyShippedContent() const;

    ScratchFolder folder_;
    std::filesystem::path dir_;
};

// How many level scenes the shipped run build lists (every scene after its start scene).
int ShippedRunLevels();
// How many levels the shipped puzzle catalogue holds.
int ShippedPuzzleLevels();

// Rewrites the JSON file `file` after `edit` changed it.
void EditJsonFile(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit);
