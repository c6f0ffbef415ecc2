// ValidateCommand - runs the puzzle validator on a content folder and reports in plain lines.
#include "app/validate/ValidateCommand.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/validate/PuzzleValidator.h"
#include "app/validate/RunValidator.h"

namespace {

// Picks a content folder, runs the checker that the build option selects and turns the outcome
// into printed lines and an exit code. The run build gets one check; any other build value goes to
// the puzzle checks, which read the content first and play it only when reading found nothing.
// Whichever stage finds problems ends the command through the same printer, whose constant 1
// becomes the exit code.
int Report(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    std::printf("%zu problem%s found\n", problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

}  // namespace

int RunValidateCommand(const Options& options) {
    // The folder given to validate itself wins over the general content option; the compiled-in
    // folder serves when neither is set.
    const std::filesystem::path root = options.validateDir.value_or(options.content.value_or(WORDRUN_CONTENT_DIR));
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "wordrun: %s: no such content folder\n", root.string().c_str());
        return 1;
    }
    if (options.build == "run") {
        RunValidator run(root, WORDRUN_GENERATED_DIR);
        if (auto problems = run.Check("run"); !problems.empty()) return Report(problems);
        std::printf("builds/run.json: the start scene and %d level scene%s load, each with its runner and one finish\n",
                    run.LevelCount(), run.LevelCount() == 1 ? "" : "s");
        return 0;
    }
    PuzzleValidator validator(root, WORDRUN_GENERATED_DIR);
    if (auto problems = validator.CheckContent(); !problems.empty()) return Report(problems);
    std::printf("difficulty curve (shortest answer's letters, tiles, decoys, shared tiles, path -> measure):\n");
    for (const std::string& line : validator.Curve()) std::printf("  %s\n", line.c_str());
    std::printf("%s.json: %d level%s and %d word%s read without a problem; playing each word...\n",
                PuzzleValidator::kCatalogue, validator.LevelCount(), validator.LevelCount() == 1 ? "" : "s",
                validator.WordCount(), validator.WordCount() == 1 ? "" : "s");
    // Piped output is usually held in a buffer, so without this flush the lines above could stay
    // unseen while the words are played.
    std::fflush(stdout);
    if (auto problems = validator.CheckPlayable("puzzle", options.validateJobs); !problems.empty()) return Report(problems);
    std::printf("every correct word wins its level and every listed wrong word loses it\n");
    return 0;
}
