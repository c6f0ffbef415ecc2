// WinConfetti - the finish's win effect, hidden until Celebrate shows it.
#include "run/WinConfetti.h"

#include "platform/core/SceneObject.h"

// Keeps the win effect inactive until Celebrate turns it on. OnCreate publishes the component in
// Instance, so the static Celebrate needs only the world to find it.
void WinConfetti::Fields(FieldVisitor& v) {
    v.Field("winFx", winFx, {.tooltip = "The win effect's object, hidden until the level is won"});
}

void WinConfetti::OnCreate() {
    // A WinConfetti created later in the same world takes this place.
    Instance = RefTo<WinConfetti>();
    if (SceneObject* fx = winFx.Get()) fx->SetActive(false);
}

void WinConfetti::Celebrate(World& world) {
    const WinConfetti* confetti = Instance.In(world).Get();
    if (!confetti) return;
    if (SceneObject* fx = confetti->winFx.Get()) fx->SetActive(true);
}
