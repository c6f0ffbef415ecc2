// MaterialLibrary - the world's shared materials: one object per distinct material value.
//
// A renderer's settings are read again for every copy of a template, so copies would each hold an equal
// but separate material. The library hands all of them the same read-only object instead; that sharing
// is safe because shared materials never change (a renderer that needs changes takes its own copy).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/WorldService.h"
#include "platform/visual/Material.h"

class MaterialLibrary : public WorldService {
public:
    explicit MaterialLibrary(World&) {}

    // The shared material equal to `material`, made now if none is in use.
    std::shared_ptr<const Material> Intern(const Material& material);
    // Shared materials still in use.
    std::size_t Count() const;

private:
    std::vector<std::weak_ptr<const Material>> materials_;  // released when their last renderer goes
};
