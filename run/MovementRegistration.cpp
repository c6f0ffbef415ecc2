// MovementRegistration - Movement, CameraFollow and CharAnim, with the operations that content may bind.
#include "run/MovementRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "run/CameraFollow.h"
#include "run/CharAnim.h"
#include "run/Movement.h"

void RegisterMovementComponents(ComponentRegistry& registry) {
    registry.Register<Movement>("Movement").ObjectOperation("SetRotateTarget", &Movement::SetRotateTarget);
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<CharAnim>("CharAnim").Operation("Fall", &CharAnim::Fall).Operation("Die", &CharAnim::Die);
}
