// RunBotCommand - `wordrun bot --build run`: the run bot over a number of levels, one line per level.
#pragma once

class Session;
struct Options;

// Plays options.botLevels run levels (all of them with botAllLevels) in `session`, which has loaded
// the run build; with options.lose the first level is lost on a trap and the second off an edge
// before each is finished. Returns 0 when every level ended as intended, else 1.
int RunRunBotLevels(Session& session, const Options& options);
