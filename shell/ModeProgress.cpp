// ModeProgress - reading each mode's level and splitting an older shared save.
#include "shell/ModeProgress.h"

#include <limits>
#include <optional>
#include <string>

#include "platform/core/DebugLog.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ScopedStore.h"

namespace mode_progress {
namespace {

// The whole number a key holds; none when it is absent or holds another kind.
std::optional<int> IntAt(const KeyValueStore& save, std::string_view key) {
    if (!save.HasKey(key)) return std::nullopt;
    // GetInt falls back to the default it is given, so two reads with different defaults agree
    // only when the key really holds a whole number.
    const int a = save.GetInt(key, std::numeric_limits<int>::min());
    const int b = save.GetInt(key, std::numeric_limits<int>::max());
    if (a != b) return std::nullopt;
    return a;
}

std::string Key(std::string_view mode, std::string_view key) { return ScopedStore::KeyIn(mode, key); }

}  // namespace

int LevelReached(const KeyValueStore& save, std::string_view mode) {
    const std::optional<int> level = IntAt(save, Key(mode, LEVEL_KEY));
    // Zero and negative numbers count as damaged too and read as 1.
    return level && *level >= 1 ? *level : 1;
}

bool MigrateSharedProgress(KeyValueStore& save, int puzzleLevelCount, DebugLog& log) {
    const bool hasLevel = save.HasKey(LEVEL_KEY);
    const bool hasPlayed = save.HasKey(PLAYED_LEVEL_KEY);
    // After a move both shared keys are gone, so a later call ends here and the migration can run
    // at every start.
    if (!hasLevel && !hasPlayed) return false;
    const std::optional<int> level = IntAt(save, LEVEL_KEY);
    const std::optional<int> played = IntAt(save, PLAYED_LEVEL_KEY);
    // A namespace that already holds progress (a newer game ran since) keeps it.
    const bool puzzleFree = !save.HasKey(Key(PUZZLE, LEVEL_KEY)) && !save.HasKey(Key(PUZZLE, PLAYED_LEVEL_KEY));
    const bool runFree = !save.HasKey(Key(RUN, LEVEL_KEY));

    StoreBatch batch;
    std::string what;
    if (!hasPlayed) {
        if (runFree && level) batch.SetInt(Key(RUN, LEVEL_KEY), *level);
        what = "LEVEL " + (level ? std::to_string(*level) : std::string("(damaged, dropped)")) + " to the run";
    } else {
        // The pair adds up when the run's wins, LEVEL - 1 - PLAYED_LEVEL, are not negative and
        // LEVEL - 1 is still inside the catalogue. LEVEL 8 and PLAYED_LEVEL 4 with 10 puzzle
        // levels split into puzzle level 5 and run level 8 - 4 = 4. A catalogue size of 0 never
        // splits.
        const bool splits = level && played && *played >= 0 && *played + 1 <= *level && *level - 1 < puzzleLevelCount;
        if (puzzleFree) {
            if (level) batch.SetInt(Key(PUZZLE, LEVEL_KEY), splits ? *played + 1 : *level);
            if (played) batch.SetInt(Key(PUZZLE, PLAYED_LEVEL_KEY), *played);
        }
        // The fallback of 1 reaches the log text alone, because the write below needs a readable
        // LEVEL.
        const int runLevel = splits ? *level - *played : level.value_or(1);
        if (runFree && level) batch.SetInt(Key(RUN, LEVEL_KEY), runLevel);
        what = "PLAYED_LEVEL to the puzzle, LEVEL " + std::to_string(runLevel) + " to the run" +
               (splits ? " (each mode's own wins)" : " (and to the puzzle: the split is unknowable)");
    }
    // The deletions share the batch with the copies, so old and new keys change in one Apply. They
    // happen even when a namespace kept its own progress or a shared value was damaged.
    batch.DeleteKey(LEVEL_KEY).DeleteKey(PLAYED_LEVEL_KEY);
    save.Apply(batch);
    log.Write("SAVE: moved the progress both modes shared into one namespace per mode: " + what);
    return true;
}

}  // namespace mode_progress
