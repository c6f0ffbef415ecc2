// BotCommand - `wordrun bot`: the puzzle bot over a number of levels, one line per level and a total.
#pragma once

struct Options;

// Plays options.botLevels levels (all of the catalogue with botAllLevels) of options.build on a
// temporary save unless --save is given. Returns 0 when every level ended as intended, else 1.
int RunBotCommand(const Options& options);
