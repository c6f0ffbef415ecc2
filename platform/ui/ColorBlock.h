// ColorBlock - a button's colour for each of its states, the multiplier applied to them and the fade
// time between them.
#pragma once

#include "platform/core/Fields.h"
#include "platform/math/Rgba.h"

// What a button shows: not interactable, under a pressing finger, selected by the last press,
// under a hovering pointer, or none of these.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Rgba normal = Rgba::White();
    Rgba highlighted{0.96f, 0.96f, 0.96f, 1};
    Rgba pressed{0.78f, 0.78f, 0.78f, 1};
    Rgba selected{0.96f, 0.96f, 0.96f, 1};
    Rgba disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;  // scales the state colour when the button tints its own image
    float fadeDuration = 0.1f;  // seconds, real time

    // The colour set for `state`, without the multiplier.
    Rgba ForState(SelectionState state) const {
        switch (state) {
            case SelectionState::Normal: return normal;
            case SelectionState::Highlighted: return highlighted;
            case SelectionState::Pressed: return pressed;
            case SelectionState::Selected: return selected;
            case SelectionState::Disabled: return disabled;
        }
        return normal;
    }

    void Fields(FieldVisitor& v) {
        v.Field("normal", normal);
        v.Field("highlighted", highlighted);
        v.Field("pressed", pressed);
        v.Field("selected", selected);
        v.Field("disabled", disabled);
        v.Field("colorMultiplier", colorMultiplier, {.hasRange = true, .rangeMin = 1, .rangeMax = 5});
        v.Field("fadeDuration", fadeDuration, {.tooltip = "Seconds of real time", .hasRange = true, .rangeMin = 0, .rangeMax = 60});
    }
};
