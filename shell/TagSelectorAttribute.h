// TagSelectorAttribute - marks a text setting whose value is one of the scene's tags, so that the debug
// view offers the tags for it. It changes nothing while the game runs.
//
//     v.Field("trapTag", trapTag, TagSelectorAttribute{}.Mark({.tooltip = "..."}));
#pragma once

#include "platform/core/Fields.h"

struct TagSelectorAttribute {
    // Chooses the editor's plain tag field over the tag list; the debug view has a single tag picker,
    // so both offer the tags in the same way.
    bool UseDefaultTagFieldDrawer = false;

    // `info` with the tag picker set; its other entries stay as given.
    constexpr FieldInfo Mark(FieldInfo info = {}) const {
        info.picker = FieldPicker::Tag;
        return info;
    }
};
