// LayerSetField - a LayerSet seen by the settings visitor as a signed 32-bit bit mask.
#include "morestuff/LayerSetField.h"

#include <cstdint>

#include "platform/core/BitCast.h"

namespace Orvane::MoreStuff {

void LayerSetField(FieldVisitor& v, std::string_view name, LayerSet& layers, const FieldInfo& info) {
    int bits = BitCast<int>(layers.mask);
    v.Field(name, bits, info);
    layers.mask = BitCast<std::uint32_t>(bits);
}

}  // namespace Orvane::MoreStuff
