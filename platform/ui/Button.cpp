// Button - states, colour transitions and clicks.
#include "platform/ui/Button.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/SettingError.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

namespace {
// A multiplier above 1 brightens a state colour; what the screen cannot show is cut off here, so that
// an image's colour stays a colour.
Rgba Clamped(Rgba c) {
    // Alpha is held to the same range: a channel of 0.8 under a multiplier of 1.5 comes to 1.2 and
    // is shown as 1.0.
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}
}  // namespace

void Button::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable_);
    v.Field("target", target_, {.tooltip = "Image tinted per state; the image on this object when unset"});
    v.Field("colors", colors_);
    v.Field("onClick", onClick_, {.tooltip = "Operations called on a click, in order"});
}

void Button::OnSettingsLoaded(const ComponentRegistry& registry) { ResolveBindings(registry); }

void Button::ResolveBindings(const ComponentRegistry& registry) {
    for (std::size_t i = 0; i < onClick_.size(); ++i) {
        try {
            onClick_[i].Resolve(registry);
        } catch (const SettingError& e) {
            // Adds the position in the list, so a failure in the third binding is reported under
            // onClick[2]; the throw ends the loop, leaving later bindings untried.
            throw e.Within("onClick[" + std::to_string(i) + "]");
        }
    }
}

void Button::OnCreate() {
    // A target that is already set wins over the image on this object. With neither, target_ stays
    // unset and state changes draw nothing.
    if (!target_.IsSet())
        if (Image* own = Object().GetComponent<Image>()) target_ = own->RefTo<Image>();
    GetWorld().Service<UiService>().Add(*this);
}

void Button::OnStart() {
    hasStarted_ = true;
    // Set directly rather than through Refresh, which would see Normal equal to the initial shown_
    // and return without ever colouring the image.
    shown_ = CurrentState();
    DoStateTransition(shown_, true);
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    Refresh();
}

void Button::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    // The state itself has not changed, so Refresh would skip this; the new colours have to be
    // applied directly.
    if (hasStarted_) DoStateTransition(CurrentState(), true);
}

Image* Button::TargetImage() const { return target_.Get(); }

void Button::SetTargetImage(Image* image) { target_ = image ? image->RefTo<Image>() : Ref<Image>(); }

// The order of the tests is the precedence. A selected button whose finger has slid off fails the
// Pressed test and shows Selected, even while hovered. Finger ids start at 0, since -1 means none.
SelectionState Button::CurrentState() const {
    if (!interactable_) return SelectionState::Disabled;
    if (pressingFinger_ >= 0 && fingerOver_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Button::DoStateTransition(SelectionState state, bool instant) {
    Image* image = target_.Get();
    if (!image) return;
    image->CrossFadeColor(Clamped(colors_.ForState(state) * colors_.colorMultiplier), instant ? 0.0f : colors_.fadeDuration, true, true);
}

bool Button::Click() {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    World& world = GetWorld();
    if (world.GetTrace().Enabled()) world.GetTrace().Emit("button_clicked", {{"name", Object().Name()}});
    // A binding that cannot run is logged and passed over, so the rest still run, OnClick is still
    // raised and the click still counts as done.
    for (std::size_t i = 0; i < onClick_.size(); ++i)
        if (!onClick_[i].Invoke())
            world.Log().Write("UI: button " + Object().Path() + ": onClick[" + std::to_string(i) + "] " +
                              (onClick_[i].IsResolved() ? "calls a component that is gone" : "was never resolved") +
                              "; skipped");
    OnClick.Raise();
    return true;
}

PixelRect Button::ScreenRect() const { return UiRect::RectOf(Object()); }

void Button::Press(int fingerId) {
    pressingFinger_ = fingerId;
    fingerOver_ = true;
    Refresh();
}

void Button::Release() {
    pressingFinger_ = -1;
    fingerOver_ = false;
    Refresh();
}

void Button::SetFingerOver(bool over) {
    // Leaves pressingFinger_ alone, so a finger that slides back on shows Pressed again without a
    // new Press.
    fingerOver_ = over;
    Refresh();
}

void Button::SetHovered(bool hovered) {
    hovered_ = hovered;
    Refresh();
}

void Button::SetSelected(bool selected) {
    selected_ = selected;
    Refresh();
}

void Button::Refresh() {
    const SelectionState now = CurrentState();
    // Different flags can give the same state: hovering a selected button leaves it Selected, and
    // returning here avoids starting another fade.
    if (now == shown_) return;
    shown_ = now;
    // Before its first frame the start call shows the state; until then nothing is on screen.
    if (hasStarted_) DoStateTransition(now, false);
}
