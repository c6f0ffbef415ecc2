// ValidateCommand - `wordrun validate [DIR]`: every problem of the puzzle content, then a playability proof.
#pragma once

struct Options;

// Prints each problem on its own line (file: level N: field: problem) and returns 1 if there is any;
// otherwise proves every level playable with the bot and returns 0 when it is.
int RunValidateCommand(const Options& options);
