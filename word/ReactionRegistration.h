// ReactionRegistration - the character's and the thrower's component types for content files.
#pragma once

class ComponentRegistry;

void RegisterReactionComponents(ComponentRegistry& registry);
