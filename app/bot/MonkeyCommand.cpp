// MonkeyCommand - a session on the build (progress in memory unless --save), the monkey until the
// seconds are played, then a summary.
#include "app/bot/MonkeyCommand.h"

#include <cstdio>

#include "app/Options.h"
#include "app/Session.h"
#include "app/bot/Monkey.h"

int RunMonkeyCommand(const Options& options) {
    Session::Setup setup = Session::SetupFor(options);
    // A crash hunt must not play on with the player's own save.
    if (!options.save) setup.saveFile.reset();
    Session session(setup);
    if (!session.Ready()) {
        std::fprintf(stderr, "wordrun: %s\n", session.Error().c_str());
        return 1;
    }
    Monkey monkey(session.GetWorld(), options.seed);
    while (monkey.Played().seconds < options.monkeySeconds) monkey.Frame();
    monkey.LiftAll();
    const Monkey::Counts& c = monkey.Played();
    std::printf("monkey: %lld frames, %.1f s of build \"%s\" (seed %llu): %lld presses (%lld on buttons, %lld on "
                "tiles), %lld hitches\n",
                static_cast<long long>(c.frames), c.seconds, options.build.c_str(),
                static_cast<unsigned long long>(options.seed), static_cast<long long>(c.presses),
                static_cast<long long>(c.buttonPresses), static_cast<long long>(c.tilePresses),
                static_cast<long long>(c.hitches));
    return RunWentWell(session) ? 0 : 1;
}
