// MultiImageButton - a button that fades every image of the MultiImageTargetGraphics on its object to
// the colour of its state, in place of the button's own tint of one image.
//
// Clicks, the interactable flag and the per-state colours stay the button's. The images are taken
// from the holder once, before the first frame; without a holder no state is shown at all.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

class Image;
class MultiImageTargetGraphics;

class MultiImageButton : public Button {
public:
    void OnStart() override;
    // Fades each image to the state's colour (without the colour multiplier) over the fade duration
    // in real time, or at once when `instant`, alpha included.
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    std::vector<Ref<Image>> targetImages_;
    Ref<MultiImageTargetGraphics> targetGraphics_;
};
