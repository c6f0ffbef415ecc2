// MonkeyCommand - wordrun monkey: random play of a build for a number of seconds, then one line.
#pragma once

struct Options;

// 0 when the run ends without a failure the session noticed (scenes that did not load, a cut trace);
// crashes and sanitizer reports end the process on their own.
int RunMonkeyCommand(const Options& options);
