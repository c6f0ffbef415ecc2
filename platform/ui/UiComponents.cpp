// UiComponents - the interface types for content files.
#include "platform/ui/UiComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LabelTextFile.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/UiRect.h"

// Makes the interface component types known to the registry, so that content files can name them.
// Panel alone is given operations here, and a ClickBinding can then find Show and Hide by name.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<UiRect>();
    registry.Register<Label>();
    registry.Register<Image>();
    registry.Register<Button>();
    registry.Register<Panel>().Operation("Show", &Panel::Show).Operation("Hide", &Panel::Hide);
    registry.Register<ScrollArea>();
    registry.Register<LabelTextFile>();
}
