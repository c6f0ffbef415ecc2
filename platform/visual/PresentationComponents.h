// PresentationComponents - registers the engine's presentation components for content files:
// "AnimController", "MeshRenderer", "ParticleEffect", "AudioSource".
#pragma once

class ComponentRegistry;

void RegisterPresentationComponents(ComponentRegistry& registry);
