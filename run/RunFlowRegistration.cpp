// RunFlowRegistration - LevelManager with its public operations, and Onboarding.
#include "run/RunFlowRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "run/LevelManager.h"
#include "run/Onboarding.h"

// Registers LevelManager and Onboarding under names spelled out as strings. The chained calls
// attach four named operations to LevelManager, each bound to the member function that runs when
// it is called.
void RegisterRunFlowComponents(ComponentRegistry& registry) {
    registry.Register<LevelManager>("LevelManager")
        .Operation("NextLevel", &LevelManager::NextLevel)
        .Operation("RestartLevel", &LevelManager::RestartLevel)
        .Operation("ShowWin", &LevelManager::ShowWin)
        .Operation("ShowLose", &LevelManager::ShowLose);
    registry.Register<Onboarding>("Onboarding");
}
