// CheckRegistration - StairClimb, PlatformJump, TrapChecker, FinishChecker, Rotator and WinConfetti.
#include "run/CheckRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "run/FinishChecker.h"
#include "run/PlatformJump.h"
#include "run/Rotator.h"
#include "run/StairClimb.h"
#include "run/TrapChecker.h"
#include "run/WinConfetti.h"

// Ties each component class to the name that content files use for it, so a class can be renamed
// in code, but its string has to keep matching the content.
void RegisterCheckComponents(ComponentRegistry& registry) {
    registry.Register<StairClimb>("StairClimb");
    registry.Register<PlatformJump>("PlatformJump");
    registry.Register<TrapChecker>("TrapChecker");
    registry.Register<FinishChecker>("FinishChecker");
    registry.Register<Rotator>("Rotator");
    registry.Register<WinConfetti>("WinConfetti");
}
