// CommandLine - dispatches the commands of wordrun.
#include "app/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Session.h"
#include "app/bot/BotCommand.h"
#include "app/bot/MonkeyCommand.h"
#include "app/validate/ValidateCommand.h"
#include "app/window/WindowPlayer.h"
#include "platform/scene/SceneManager.h"

namespace {

// Turns the words of the command line into one run and an exit code. Parsing comes first: a
// refused command line ends with 2 before a session exists, and help prints its text and returns
// 0. The commands play, bot, validate and monkey go to functions of their own. A run is stepped
// here for a fixed number of frames, then summed up in one line.
int RunHeadless(const Options& options) {
    Session session(options);
    if (!session.Ready()) {
        std::fprintf(stderr, "wordrun: %s\n", session.Error().c_str());
        return 1;
    }
    for (std::int64_t i = 0; i < options.frames; ++i) session.Step();
    World& w = session.GetWorld();
    std::printf("ran %lld frames of build \"%s\": scene %d active, %zu objects, game time %.3f s\n",
                static_cast<long long>(options.frames), options.build.c_str(), w.Scenes().ActiveIndex(),
                w.ObjectCount(), w.GetTime().GameTime());
    // A run that reached its last frame still returns 1 when RunWentWell finds scenes that did not
    // load or a trace cut short.
    return RunWentWell(session) ? 0 : 1;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "wordrun: %s\n", error.c_str());
        return 2;
    }
    if (options->command == "help") {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options->command == "play") return RunWindowPlayer(*options);
    if (options->command == "bot") return RunBotCommand(*options);
    if (options->command == "validate") return RunValidateCommand(*options);
    if (options->command == "monkey") return RunMonkeyCommand(*options);
    return RunHeadless(*options);
}
