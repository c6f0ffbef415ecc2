// MaterialLibrary - interning materials by value.
#include "platform/visual/MaterialLibrary.h"

#include <algorithm>

std::shared_ptr<const Material> MaterialLibrary::Intern(const Material& material) {
    std::erase_if(materials_, [](const auto& w) { return w.expired(); });
    for (const auto& w : materials_)
        if (auto m = w.lock(); m && *m == material) return m;
    auto made = std::make_shared<const Material>(material);
    materials_.push_back(made);
    return made;
}

std::size_t MaterialLibrary::Count() const {
    return static_cast<std::size_t>(
        std::count_if(materials_.begin(), materials_.end(), [](const auto& w) { return !w.expired(); }));
}
