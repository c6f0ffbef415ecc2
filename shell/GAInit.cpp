// GAInit - analytics start and the hand-over to scene 1.
#include "shell/GAInit.h"

#include "platform/core/World.h"
#include "platform/feedback/Analytics.h"
#include "platform/scene/SceneManager.h"

void GAInit::OnStart() {
    GetWorld().Service<Analytics>().Initialize();
    GetWorld().Scenes().LoadScene(1);
}
