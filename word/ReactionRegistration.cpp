// ReactionRegistration - NPC and TempAnim, with the operations that content may bind.
#include "word/ReactionRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "word/NPC.h"
#include "word/TempAnim.h"

void RegisterReactionComponents(ComponentRegistry& registry) {
    registry.Register<NPC>("NPC").Operation("Happy", &NPC::Happy).Operation("Sad", &NPC::Sad);
    registry.Register<TempAnim>("TempAnim").Operation("YeetLetters", &TempAnim::YeetLetters);
}
