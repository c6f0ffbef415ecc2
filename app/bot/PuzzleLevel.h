// PuzzleLevel - puts a headless session on one puzzle level: the validator proves levels this way and
// the benchmarks time them.
#pragma once

class Session;

// The puzzle scene's build index.
inline constexpr int kPuzzleScene = 1;

// Loads the puzzle scene afresh for catalogue entry `index`, as for a player who reached it (the
// stored "PLAYED_LEVEL" is `index`, "LEVEL" is index + 1). False, with the session's Error() set, when
// the scene does not load.
bool LoadPuzzleLevel(Session& session, int index);
