// MaterialLibrary - the world's shared materials: one object per distinct material value.
//
// A renderer's settings are read again for every copy of a template, so copies would each hold an equal
// but separate material. The library hands all of them the same read-only object instead; that sharing
// is safe because shared materials never change (a renderer that needs changes takes its own copy).
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/core/WorldService.h"
#include "platform/visual/Material.h"

class MaterialLibrary : public WorldService {
public:
    explicit MaterialLibrary(World&) {}

    // The shared material equal to `material`, made now if none is in use.
    std::shared_ptr<const Material> Intern(const Material& material);
    // Shared materials still in use.
    std::size_t Count() const;

    // A hash that equal materials share (float properties in any order, 0 and -0 alike).
    static std::size_t HashOf(const Material& material);

private:
    // By hash: a scene load interns every renderer's material, and a scan of all of them each time made
    // that quadratic in the renderers. Entries are released with their last renderer; the expired ones
    // go when their hash is met again, or all at once when the table has doubled.
    std::unordered_multimap<std::size_t, std::weak_ptr<const Material>> materials_;
    std::size_t sweepAt_ = 64;
};
