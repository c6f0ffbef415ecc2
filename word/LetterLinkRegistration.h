// LetterLinkRegistration - the tiles' Letter and Rope and the touch-linking controller RopeLinker, with
// the operation that interface controls may call (ClearAll releases the chain).
#pragma once

class ComponentRegistry;

void RegisterLetterLinkComponents(ComponentRegistry& registry);
