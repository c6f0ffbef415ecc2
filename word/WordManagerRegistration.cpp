// WordManagerRegistration - WordManager and its public operations.
#include "word/WordManagerRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "word/WordManager.h"

// Ties five argument-free methods of WordManager to text names in the registry it is given, so a
// caller can reach them by string without including the class.
void RegisterWordManagerComponents(ComponentRegistry& registry) {
    registry.Register<WordManager>("WordManager")
        .Operation("NextLevel", &WordManager::NextLevel)
        .Operation("RestartLevel", &WordManager::RestartLevel)
        .Operation("CorrectGuess", &WordManager::CorrectGuess)
        .Operation("IncorrectGuess", &WordManager::IncorrectGuess)
        .Operation("ClearHints", &WordManager::ClearHints);
}
