// Panel - showing and hiding a panel object.
#include "platform/ui/Panel.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiService.h"

// Switches the object's own active flag, so Show makes nothing visible while an ancestor is
// inactive; IsShown takes the ancestors into account.
void Panel::OnCreate() { GetWorld().Service<UiService>().Add(*this); }

void Panel::Show() { Object().SetActive(true); }

void Panel::Hide() { Object().SetActive(false); }

bool Panel::IsShown() const { return IsAlive() && Object().ActiveInHierarchy(); }
