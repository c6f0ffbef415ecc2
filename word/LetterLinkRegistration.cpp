// LetterLinkRegistration - Letter, Rope and RopeLinker by class name.
#include "word/LetterLinkRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "word/Letter.h"
#include "word/Rope.h"
#include "word/RopeLinker.h"

// Ties three component classes to fixed name strings, and RopeLinker's ClearAll to an operation
// name, in the registry that the caller passes in.
void RegisterLetterLinkComponents(ComponentRegistry& registry) {
    registry.Register<Letter>("Letter");
    registry.Register<Rope>("Rope");
    registry.Register<RopeLinker>("RopeLinker").Operation("ClearAll", &RopeLinker::ClearAll);
}
