// MeshRenderer - resolves its shared material and makes its own copy on request.
#include "platform/visual/MeshRenderer.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/visual/MaterialLibrary.h"

namespace {
constexpr const char* kShapeNames[] = {"Box", "RoundedBox", "Sphere", "Cylinder", "Capsule", "Quad"};
}

std::span<const char* const> EnumNames(MeshShape) { return kShapeNames; }

void MeshRenderer::OnSettingsLoaded(const ComponentRegistry&) { loaded_ = MakeMaterial(material_, "material"); }

void MeshRenderer::OnCreate() {
    Material m;
    try {
        m = loaded_ ? std::move(*loaded_) : MakeMaterial(material_, "material");
        loaded_.reset();
    } catch (const std::runtime_error& e) {
        // Content was checked at load time; only settings changed in code can get here.
        GetWorld().Log().Write("RENDER: " + Object().Path() + ": " + e.what() + "; using a plain white material");
    }
    shared_ = GetWorld().Service<MaterialLibrary>().Intern(m);
}

const std::shared_ptr<const Material>& MeshRenderer::PlainMaterial() {
    static const std::shared_ptr<const Material> plain = std::make_shared<const Material>();  // never changed
    return plain;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
    shared_ = material ? std::move(material) : std::make_shared<const Material>();
    own_.reset();
}

const std::shared_ptr<Material>& MeshRenderer::OwnMaterial() {
    if (!own_) own_ = std::make_shared<Material>(*shared_);
    return own_;
}
