// ProgramTest - runs the wordrun program in a scratch folder and reads what it printed.
#include "ProgramTest.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

// Runs the program through the shell and waits for it, with its output sent to two files in the
// scratch folder that Read and OutLines then read. Each run replaces both files, so a test must
// read them before the next Run. The other functions copy, edit and count shipped content.
int ProgramTest::Run(const std::string& args) {
    const std::string cmd = std::string(WORDRUN_BINARY) + " " + args + " > " + (dir_ / "out.txt").string() +
                            " 2> " + (dir_ / "err.txt").string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ProgramTest::OutLines() const {
    std::vector<std::string> lines;
    std::istringstream in(Read("out.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::filesystem::path ProgramTest::CopyShippedContent() const {
    const std::filesystem::path copy = dir_ / "content";
    // A recursive copy without an overwrite option fails on files that already exist, so an
    // earlier copy has to go first.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(WORDRUN_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    return copy;
}

void EditJsonFile(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json j;
    {
        // The block closes the reader before the same file is opened for writing, which empties
        // it.
        std::ifstream in(file);
        j = nlohmann::json::parse(in);
    }
    edit(j);
    std::ofstream(file) << j.dump(1);
}

int ShippedRunLevels() {
    std::ifstream in(std::filesystem::path(WORDRUN_CONTENT_DIR) / "builds/run.json");
    return static_cast<int>(nlohmann::json::parse(in)["scenes"].size()) - 1;
}

int ShippedPuzzleLevels() {
    std::ifstream in(std::filesystem::path(WORDRUN_CONTENT_DIR) / "puzzle/levels.json");
    return static_cast<int>(nlohmann::json::parse(in)["levels"].size());
}
