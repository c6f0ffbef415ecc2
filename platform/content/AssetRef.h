// AssetRef - a named, shared, read-only asset held by a component setting (a template, a sound...).
//
// Each asset type T declares its kind for the loader: `static constexpr const char* kAssetKind = "...";`.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"

class AssetLoader;

// The asset `name` of `kind`, loaded once and then shared (AssetLoader::LoadKind); throws ContentError.
// A free function so that this header, which every component with an asset setting includes, does not
// need the loader's.
std::shared_ptr<const void> LoadAssetOfKind(AssetLoader& loader, std::string_view kind, const std::string& name);

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string name, std::shared_ptr<const T> asset) : name_(std::move(name)), asset_(std::move(asset)) {}

    const T* Get() const { return asset_.get(); }
    const T* operator->() const { return asset_.get(); }
    const T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& Name() const { return name_; }
    const std::shared_ptr<const T>& Shared() const { return asset_; }

    class Access final : public AssetRefAccess {
    public:
        explicit Access(AssetRef& ref) : ref_(ref) {}
        std::string_view Kind() const override { return T::kAssetKind; }
        const std::string& Name() const override { return ref_.name_; }
        void Load(AssetLoader& loader, const std::string& name) override {
            if (name.empty()) {
                ref_ = AssetRef();
                return;
            }
            ref_ = AssetRef(name, std::static_pointer_cast<const T>(LoadAssetOfKind(loader, T::kAssetKind, name)));
        }

    private:
        AssetRef& ref_;
    };
    Access AsAssetAccess() { return Access(*this); }

private:
    std::string name_;
    std::shared_ptr<const T> asset_;
};
