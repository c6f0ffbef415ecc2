// TrapBurst - particles and a squash when the runner hits a trap.
#include "run/TrapBurst.h"

#include "platform/core/SceneObject.h"
#include "platform/visual/ParticleEffect.h"
#include "run/TrapChecker.h"

// Shows a trap hit on the runner: when TrapChecker raises its event, the effect plays and the body
// is squashed. Either reference may be empty without stopping the other.
void TrapBurst::Fields(FieldVisitor& v) {
    v.Field("effect", effect, {.tooltip = "The particle burst played at the hit"});
    v.Field("body", body, {.tooltip = "The object squashed at the hit"});
    v.Field("squash", squash, {.tooltip = "The body's height after the hit, as a fraction of its own"});
}

void TrapBurst::OnStart() { TrapChecker::OnTrapHit.Subscribe(this, &TrapBurst::TrapChecker_OnTrapHit); }

void TrapBurst::OnDestroy() { TrapChecker::OnTrapHit.Unsubscribe(this, &TrapBurst::TrapChecker_OnTrapHit); }

void TrapBurst::TrapChecker_OnTrapHit() {
    if (ParticleEffect* e = effect.Get()) e->Play();
    if (SceneObject* b = body.Get()) {
        const Vec3 s = b->LocalScale();
        // Scales the current size: with squash 0.35, (1, 1, 1) becomes (1.25, 0.35, 1.25). Another
        // hit would squash it further.
        b->SetLocalScale({s.x * 1.25f, s.y * squash, s.z * 1.25f});
    }
}
