// MeshRenderer - draws one of a few built-in shapes with a material; the front-end's renderer reads it.
//
// Material sharing: the material comes inline in the settings ("material": {...}, see MaterialSettings).
// Renderers whose settings describe the same material, above all the copies of one template, share one
// read-only material object (MaterialLibrary). OwnMaterial() gives the renderer its private copy, made
// on the first call, so changes to it touch no other renderer. A copy of a live object is made from its
// settings, so it shares the template's material, not the original's own copy.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "platform/core/Component.h"
#include "platform/visual/Material.h"
#include "platform/visual/MaterialSettings.h"

enum class MeshShape { Box, RoundedBox, Sphere, Cylinder, Capsule, Quad };
std::span<const char* const> EnumNames(MeshShape);

class MeshRenderer final : public Component {
public:
    MeshShape shape = MeshShape::Box;  // a unit shape, sized by the object's scale

    // The material shared with every renderer of the same material value.
    const std::shared_ptr<const Material>& SharedMaterial() const { return shared_; }
    // Shares `material` from now on (for renderers made in code); drops the renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<const Material> material);
    // The renderer's private copy of its material, made from the shared one on the first call.
    const std::shared_ptr<Material>& OwnMaterial();
    bool HasOwnMaterial() const { return own_ != nullptr; }
    // What the renderer draws with: the own copy once there is one, else the shared material.
    const Material& CurrentMaterial() const { return own_ ? *own_ : *shared_; }

    void Fields(FieldVisitor& v) override {
        v.Field("shape", shape);
        v.Field("material", material_);
    }
    void OnSettingsLoaded(const ComponentRegistry&) override;
    void OnCreate() override;

private:
    MaterialSettings material_;
    // The material its loaded settings make, checked when they were loaded, for OnCreate to share.
    std::optional<Material> loaded_;
    // Until OnCreate shares the settings' material: one plain material for every renderer, so that a
    // scene's renderers allocate none before they are created.
    std::shared_ptr<const Material> shared_ = PlainMaterial();

    static const std::shared_ptr<const Material>& PlainMaterial();
    std::shared_ptr<Material> own_;
};
