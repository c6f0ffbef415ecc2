// RunRegistration - every component of the run by its class name.
#include "run/RunRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "run/CameraFollow.h"
#include "run/CharAnim.h"
#include "run/BlobShadow.h"
#include "run/CourseSteer.h"
#include "run/FinishChecker.h"
#include "run/LevelManager.h"
#include "run/LimbSwing.h"
#include "run/Movement.h"
#include "run/Onboarding.h"
#include "run/PlatformJump.h"
#include "run/Rotator.h"
#include "run/RunSounds.h"
#include "run/SlideHint.h"
#include "run/StairClimb.h"
#include "run/TrapBurst.h"
#include "run/TrapChecker.h"
#include "run/WinConfetti.h"

// Registers the run's component types in one registry, without spelling out a type name as
// RegisterRunFlowComponents does. Operations are chained onto the type they belong to and tie a
// string to a member function. LevelManager and its four operations are listed in both functions,
// so a change to them has to be made in both.
void RegisterRunComponents(ComponentRegistry& registry) {
    // The win and lose panels' buttons call NextLevel and RestartLevel.
    registry.Register<LevelManager>()
        .Operation("NextLevel", &LevelManager::NextLevel)
        .Operation("RestartLevel", &LevelManager::RestartLevel)
        .Operation("ShowWin", &LevelManager::ShowWin)
        .Operation("ShowLose", &LevelManager::ShowLose);
    registry.Register<Onboarding>();
    // The operation goes in through ObjectOperation, unlike the others here, which use Operation.
    registry.Register<Movement>().ObjectOperation("SetRotateTarget", &Movement::SetRotateTarget);
    registry.Register<CameraFollow>();
    // Both operations belong to CharAnim. TrapChecker calls Die directly, so a change to these
    // strings does not touch the death on a trap.
    registry.Register<CharAnim>().Operation("Fall", &CharAnim::Fall).Operation("Die", &CharAnim::Die);
    registry.Register<StairClimb>();
    registry.Register<PlatformJump>();
    registry.Register<TrapChecker>();
    registry.Register<FinishChecker>();
    registry.Register<Rotator>();
    registry.Register<WinConfetti>();
    // Steering, looks and sound of our own.
    registry.Register<CourseSteer>();
    registry.Register<BlobShadow>();
    registry.Register<LimbSwing>();
    registry.Register<TrapBurst>();
    registry.Register<SlideHint>();
    registry.Register<RunSounds>();
}
