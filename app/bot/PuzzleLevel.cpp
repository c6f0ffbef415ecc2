// PuzzleLevel - loading one puzzle level into a session on demand.
#include "app/bot/PuzzleLevel.h"

#include "app/Session.h"
#include "platform/store/KeyValueStore.h"
#include "word/WordManager.h"

bool LoadPuzzleLevel(Session& session, int index) {
    session.Progress().Apply(
        StoreBatch().SetInt(WordManager::PLAYED_LEVEL_KEY, index).SetInt(WordManager::LEVEL_KEY, index + 1));
    return session.LoadScene(kPuzzleScene);
}
