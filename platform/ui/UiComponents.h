// UiComponents - registers the interface component types under the names scene files use.
#pragma once

class ComponentRegistry;

// "UiRect", "Label", "Image", "Button" and "Panel" (with its operations "Show" and "Hide").
void RegisterUiComponents(ComponentRegistry& registry);
