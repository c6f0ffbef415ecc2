// ModeProgress - where each mode keeps its progress in the one save file, and the move of a save in
// which both modes shared one "LEVEL" into one namespace per mode.
//
// The puzzle keeps "LEVEL" and "PLAYED_LEVEL" under "puzzle/", the run keeps "LEVEL" under "run/" (the
// builds name these namespaces with "saveScope"). Settings shared by both modes stay outside them.
#pragma once

#include <string_view>

class DebugLog;
class KeyValueStore;

namespace mode_progress {

inline constexpr std::string_view PUZZLE = "puzzle";
inline constexpr std::string_view RUN = "run";
inline constexpr std::string_view LEVEL_KEY = "LEVEL";
inline constexpr std::string_view PLAYED_LEVEL_KEY = "PLAYED_LEVEL";

// The level `mode` has reached (from 1), read from the whole save; a missing or damaged value reads 1.
int LevelReached(const KeyValueStore& save, std::string_view mode);

// Moves the shared "LEVEL"/"PLAYED_LEVEL" of an older save into the two namespaces, in one batch, and
// deletes them; nothing when the save has none. `puzzleLevelCount` is the size of the puzzle's level
// catalogue (0 when it cannot be read). Returns whether it moved anything.
//
// How the shared number is split: a puzzle win raised both keys by one while the catalogue lasted, a
// run win raised "LEVEL" alone, so within the catalogue the run's own wins are LEVEL - 1 - PLAYED_LEVEL.
//   no PLAYED_LEVEL (only the run was played):  run gets LEVEL; the puzzle starts fresh;
//   within the catalogue:                         each mode gets 1 + its own wins (the puzzle keeps its
//                                                 PLAYED_LEVEL, so it goes on at the same level);
//   past it, or a pair that does not add up:      both keep LEVEL (the split is unknowable; nothing is lost).
bool MigrateSharedProgress(KeyValueStore& save, int puzzleLevelCount, DebugLog& log);

}  // namespace mode_progress
