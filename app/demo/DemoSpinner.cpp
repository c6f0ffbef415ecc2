// DemoSpinner - one turn step per frame.
#include "app/demo/DemoSpinner.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void DemoSpinner::OnUpdate() { Object().Rotate(axis, degreesPerSecond * GetWorld().GetTime().DeltaTime()); }
