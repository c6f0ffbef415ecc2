// LayerSetField - lists a LayerSet among a component's settings, as the bit mask of its layers.
//
//     LayerSetField(v, "layerMask", layerMask, {.tooltip = "..."});
//
// Content gives the mask as one whole number, bit n standing for layer n: 256 is layer 8, 768 layers 8
// and 9, -1 every layer. Every whole number is a valid mask, so a written value always reads back the same.
#pragma once

#include <string_view>

#include "platform/core/Fields.h"
#include "platform/physics/Ray.h"

namespace Orvane::MoreStuff {

void LayerSetField(FieldVisitor& v, std::string_view name, LayerSet& layers, const FieldInfo& info = {});

}  // namespace Orvane::MoreStuff
