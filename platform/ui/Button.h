// Button - a pressable interface element: per-state colours faded onto its target image, and a click
// that runs the operations bound in the scene file, then the OnClick event.
//
// UiService feeds it the pointer: a finger that goes down on it presses it (and selects it), moving
// off and back on shows pressed only while the finger is over it, and lifting the finger over it
// clicks it. A button that is not interactable shows its disabled colour and takes no finger.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/ClickBinding.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/PixelRect.h"

class Image;

class Button : public Component {
public:
    void Fields(FieldVisitor& v) override;
    // Resolves the click bindings; an unknown type, operation or component refuses the content.
    void OnSettingsLoaded(const ComponentRegistry& registry) override;
    void OnCreate() override;
    // Shows the current state at once (no fade).
    void OnStart() override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Image* TargetImage() const;
    void SetTargetImage(Image* image);

    SelectionState CurrentState() const;
    bool IsPressed() const { return CurrentState() == SelectionState::Pressed; }
    bool IsSelected() const { return selected_; }

    // Shows `state`: fades the target image's tint to the state colour times the multiplier (cut to
    // 0..1), over the fade duration in real time, or at once when `instant`. Kinds of button may show
    // states otherwise.
    virtual void DoStateTransition(SelectionState state, bool instant);

    // Runs the bound operations in order, then raises OnClick, as a tap does. Does nothing, and returns
    // false, when the button is not interactable or not active.
    bool Click();
    Event<> OnClick;

    // The click bindings as loaded; ResolveBindings is what loading runs.
    std::vector<ClickBinding>& Bindings() { return onClick_; }
    void ResolveBindings(const ComponentRegistry& registry);

    PixelRect ScreenRect() const;

private:
    friend class UiService;
    void Press(int fingerId);
    void Release();
    void SetFingerOver(bool over);
    void SetHovered(bool hovered);
    void SetSelected(bool selected);
    // Shows the state when it changed since it was last shown.
    void Refresh();

    bool interactable_ = true;
    Ref<Image> target_;
    ColorBlock colors_;
    std::vector<ClickBinding> onClick_;

    int pressingFinger_ = -1;  // the finger holding the button, -1 for none
    bool fingerOver_ = false;  // the holding finger is over the button
    bool hovered_ = false;
    bool selected_ = false;
    bool hasStarted_ = false;  // the start call has shown the first state
    SelectionState shown_ = SelectionState::Normal;  // what the last transition showed
};
