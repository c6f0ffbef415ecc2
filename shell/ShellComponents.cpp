// ShellComponents - start-up, frame rate, the multi-image button, the object hand-over, the read-out
// and the portion cycler. None has an operation that takes no argument or one scene object, so none
// declares any.
#include "shell/ShellComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "shell/Consumer.h"
#include "shell/FPSDisplay.h"
#include "shell/ForceFrameRate.h"
#include "shell/GAInit.h"
#include "shell/MultiImageButton.h"
#include "shell/MultiImageTargetGraphics.h"
#include "shell/SetTransformOnAwake.h"

void RegisterShellComponents(ComponentRegistry& registry) {
    registry.Register<ForceFrameRate>();
    registry.Register<GAInit>();
    registry.Register<MultiImageButton>();
    registry.Register<MultiImageTargetGraphics>();
    registry.Register<SetTransformOnAwake>();
    registry.Register<FPSDisplay>();
    registry.Register<Consumer>();
}
