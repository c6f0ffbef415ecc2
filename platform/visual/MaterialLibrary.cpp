// MaterialLibrary - interning materials by value.
#include "platform/visual/MaterialLibrary.h"

#include "platform/core/BitCast.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

namespace {

// The golden-ratio constant cut to the width of size_t, so that 32-bit targets mix the same way.
constexpr std::size_t kGolden = static_cast<std::size_t>(0x9e3779b97f4a7c15ull);

std::size_t Mix(std::size_t seed, std::size_t value) { return seed ^ (value + kGolden + (seed << 6) + (seed >> 2)); }

// Equal floats hash alike: 0 and -0 compare equal.
std::size_t FloatHash(float f) { return f == 0 ? 0 : BitCast<std::uint32_t>(f); }

}  // namespace

std::size_t MaterialLibrary::HashOf(const Material& material) {
    const Rgba c = material.Color();
    std::size_t h = std::hash<std::string_view>{}(material.Picture());
    for (float channel : {c.r, c.g, c.b, c.a}) h = Mix(h, FloatHash(channel));
    h = Mix(h, material.Glyph());
    // Materials compare their float properties in any order: a sum of each property's own hash.
    std::size_t floats = 0;
    for (const Material::FloatProperty& f : material.Floats())
        floats += Mix(static_cast<std::size_t>(static_cast<std::uint32_t>(f.id)), FloatHash(f.value));
    return Mix(h, floats);
}

std::shared_ptr<const Material> MaterialLibrary::Intern(const Material& material) {
    if (materials_.size() >= sweepAt_) {
        std::erase_if(materials_, [](const auto& entry) { return entry.second.expired(); });
        sweepAt_ = std::max<std::size_t>(64, 2 * materials_.size());
    }
    const std::size_t hash = HashOf(material);
    auto [it, end] = materials_.equal_range(hash);
    while (it != end) {
        std::shared_ptr<const Material> m = it->second.lock();
        if (!m) {
            it = materials_.erase(it);
            continue;
        }
        if (*m == material) return m;
        ++it;
    }
    auto made = std::make_shared<const Material>(material);
    materials_.emplace(hash, made);
    return made;
}

std::size_t MaterialLibrary::Count() const {
    return static_cast<std::size_t>(
        std::count_if(materials_.begin(), materials_.end(), [](const auto& entry) { return !entry.second.expired(); }));
}
