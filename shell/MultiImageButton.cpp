// MultiImageButton - taking the image list at start and tinting all of it per state.
#include "shell/MultiImageButton.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "shell/MultiImageTargetGraphics.h"

// Copies the holder's image list at start, then fades that copy on every state change. The
// reference to the holder doubles as the switch: while it is unset, DoStateTransition does
// nothing.
void MultiImageButton::OnStart() {
    if (auto* graphics = Object().GetComponent<MultiImageTargetGraphics>()) {
        targetGraphics_ = graphics->RefTo<MultiImageTargetGraphics>();
        targetImages_ = graphics->GetTargetImages();
    }
    Button::OnStart();
    // Must follow the copying above; it gives the images their first colour without a fade.
    DoStateTransition(Interactable() ? SelectionState::Normal : SelectionState::Disabled, true);
}

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
    if (!targetGraphics_) return;
    const Rgba color = Colors().ForState(state);
    const float duration = instant ? 0.0f : Colors().fadeDuration;
    for (const Ref<Image>& ref : targetImages_)
        if (Image* image = ref.Get()) image->CrossFadeColor(color, duration, true, true);
}
