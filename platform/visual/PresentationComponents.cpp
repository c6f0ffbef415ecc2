// PresentationComponents - one place that names the presentation components and their operations.
#include "platform/visual/PresentationComponents.h"

#include "platform/anim/AnimController.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/visual/MeshRenderer.h"
#include "platform/visual/ParticleEffect.h"

// Makes four component types known to the given registry. ParticleEffect and AudioSource also
// expose their Play method under the operation name "Play"; the other two are registered without
// operations.
void RegisterPresentationComponents(ComponentRegistry& registry) {
    registry.Register<AnimController>();
    registry.Register<MeshRenderer>();
    registry.Register<ParticleEffect>().Operation("Play", &ParticleEffect::Play);
    registry.Register<AudioSource>().Operation("Play", &AudioSource::Play);
}
