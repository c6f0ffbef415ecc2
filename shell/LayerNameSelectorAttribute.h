// LayerNameSelectorAttribute - marks a setting whose value is the name of a physics layer, so that the
// debug view offers the layers for it. It changes nothing while the game runs.
//
//     v.Field("groundLayer", groundLayer, LayerNameSelectorAttribute{}.Mark());
#pragma once

#include "platform/core/Fields.h"

struct LayerNameSelectorAttribute {
    // Chooses the editor's plain field over the layer list; the debug view has a single layer picker,
    // so both offer the layers in the same way.
    bool UseDefaultTagFieldDrawer = false;

    // `info` with the layer picker set; its other entries stay as given.
    constexpr FieldInfo Mark(FieldInfo info = {}) const {
        info.picker = FieldPicker::Layer;
        return info;
    }
};
