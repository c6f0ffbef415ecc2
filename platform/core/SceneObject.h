// SceneObject - a node of the scene: name, active flag, tag, layer, transform, children and components.
//
// The world owns every object; an object owns its components. Parents and children refer to each other
// through weak handles. Transforms are left-handed, y up, z forward. World placement and the active state
// in the hierarchy are cached per object: a change of an object's local placement, parent or active flag
// marks it and its descendants dirty, and the next read recomputes from the parent's cached values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

class World;

// Which space a rotation is given in.
enum class Space { Self, World };

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    World& GetWorld() const { return *world_; }
    ObjectRef Handle() const { return ObjectRef(table_, index_, generation_); }
    bool IsAlive() const { return !destroyed_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer, 0..31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    // Showing and hiding: an inactive object and all its descendants get no per-frame calls.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- Transform -------------------------------------------------------------------------------
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkMoved();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        MarkTurned();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkMoved();
    }

    // A root's is its local position, read without building the world matrix (a runner moved and read
    // several times a frame).
    Vec3 Position() const { return parent_.IsSet() ? Placed().position : localPosition_; }
    // Needs only the rotations up the chain, so it does not build the world matrix.
    Quat Rotation() const;
    // The product of the local scales up the chain (exact without rotated non-uniform parents).
    Vec3 LossyScale() const { return Placed().lossyScale; }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetPositionAndRotation(Vec3 p, Quat q) { SetPosition(p); SetRotation(q); }

    // Kept with the rotation they were turned by until it changes (a runner's probes read them many
    // times a frame).
    Vec3 Right() const { return Axis(0, Vec3::Right()); }
    Vec3 Up() const { return Axis(1, Vec3::Up()); }
    Vec3 Forward() const { return Axis(2, Vec3::Forward()); }

    const Mat4& LocalToWorld() const {
        const WorldPlacement& placed = Placed();
        if (matrixDirty_) FillMatrix();
        return placed.localToWorld;
    }
    // Changes whenever the world placement above is recomputed: a value derived from it and stored with
    // the stamp is still right while the stamp is the same. Stamps are unique within the world (never 0),
    // so one also tells objects apart.
    std::uint64_t PlacementStamp() const { return Placed().stamp; }
    Mat4 WorldToLocal() const { return LocalToWorld().AffineInverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }
    // `local` in the world for bounds that allow for rounding: through the cached placements where they
    // are up to date and from the local values above them otherwise, filling no cache (a collider's
    // bounds need not build the matrices of a spinning parent). It may differ from TransformPoint in
    // the last bits. `stretch` is multiplied by a bound on how much the way up lengthens a vector.
    Vec3 BoundsPoint(Vec3 local, float& stretch) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    // Turns by `degrees` about `axis`, given in this object's own axes or the world's.
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    // The same with the turn given (one turn for many objects is made once).
    void Rotate(const Quat& turn, Space space = Space::Self);
    // Turns position and orientation about the line through `point` along `axis` (world space).
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    // Turns the object so its forward axis points at `target`.
    void LookAt(Vec3 target, Vec3 up = Vec3::Up());

    // --- Hierarchy -------------------------------------------------------------------------------
    ObjectRef Parent() const { return parent_; }
    SceneObject* ParentPtr() const { return parent_.Get(); }
    SceneObject& Root();
    // Re-parents (none: to the scene root). With keepWorld the world placement stays as it was.
    // Refuses, with no change, to make an object its own ancestor.
    bool SetParent(SceneObject* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return children_.size(); }
    // The child at `index` in order, or nullptr outside the range.
    SceneObject* Child(std::size_t index) const;
    const std::vector<ObjectRef>& Children() const { return children_; }
    bool IsChildOf(const SceneObject& ancestor) const;
    // The first direct child with this name; a path "a/b/c" walks named children level by level.
    SceneObject* FindChild(std::string_view path) const;
    // Path from the root: "Root/Child/Grandchild".
    std::string Path() const;
    // Index among the parent's children (or among the roots, as far as the world keeps them).
    std::size_t SiblingIndex() const;

    // --- Components ------------------------------------------------------------------------------
    template <class T, class... A>
    T& AddComponent(A&&... args);

    // The first live component of type T on this object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // On this object or its ancestors, nearest first; inactive ones are skipped unless asked for.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // On this object or its descendants, depth first; inactive ones are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Component;  // counts the components that watch the placement
    explicit SceneObject(World& world) : world_(&world) {}
    Component& Attach(std::unique_ptr<Component> c);

    // The world placement, computed from the parent's when this object is marked dirty.
    struct WorldPlacement {
        Quat rotation;
        Vec3 position;
        Vec3 lossyScale = Vec3::One();
        std::uint64_t stamp = 0;
        Mat4 localToWorld;
    };
    const WorldPlacement& Placed() const {
        if (placementDirty_ || destroyed_) Place();
        return placed_;
    }
    void Place() const;
    // Rotation() * unit, turned once for the rotation it is read with: axis `i` is kept in axes_[i].
    Vec3 Axis(int i, Vec3 unit) const {
        // Up to date without a call when the rotation is (Rotation() would return it as it is).
        if (rotationDirty_ || destroyed_ || !(axesKnown_ & (1u << i))) {
            axes_[i] = Rotation() * unit;
            axesKnown_ |= static_cast<std::uint8_t>(1u << i);
        }
        return axes_[i];
    }
    // placed_.rotation is being written: the axes turned by the old one are gone.
    void ForgetAxes() const { axesKnown_ = 0; }
    // The world matrix of an up-to-date placement: made when first asked for, since most objects that
    // are placed (a tie point, a leaf part) are read for their position alone. The parent's matrix it
    // is made from is the one the placement was made from: a parent that changed since has marked this
    // object dirty, and reading the matrix places it again first.
    void FillMatrix() const;
    // This object's and every descendant's cached placement is out of date. Dirty objects have only
    // dirty descendants (an object is cleaned after its parent), so the walk stops at a dirty one, unless
    // a watcher below it re-armed without cleaning it (markBelow_).
    // A turn changes only the object's own rotation: its watchers are not told (see Component), its
    // descendants are moved.
    void MarkMoved();
    void MarkTurned();
    void MarkActivityChanged();
    void TellPlacementWatchers();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    // Members in the order the frame touches them: what every placement change and activity check
    // reads comes first, in as few cache lines as may be; names, tags and components last.
    World* world_;
    platform_detail::SlotTable<SceneObject>* table_ = nullptr;  // the world's, which outlives it
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;

    bool active_ = true;
    bool destroyed_ = false;
    mutable bool activityDirty_ = true;
    mutable bool activeInHierarchy_ = false;
    mutable bool placementDirty_ = true;
    mutable bool rotationDirty_ = true;    // placed_.rotation is out of date (a subset of placementDirty_)
    mutable bool matrixDirty_ = true;      // placed_.localToWorld is not made yet for the placement
    bool placementWatchArmed_ = true;      // the watchers read the placement since they were last told
    // Every child is dirty both ways with no armed watcher, as this object's last mark left them: a mark
    // then has nothing to tell them. Cleared when a child is cleaned, re-armed, watched or added.
    mutable bool childrenMarked_ = false;
    // A watcher below re-armed while this object was still dirty (its placement read without filling
    // this one's, see BoundsPoint): its next mark walks down again although it is dirty already.
    mutable bool markBelow_ = false;
    mutable std::uint8_t axesKnown_ = 0;  // which of axes_ are turned by placed_.rotation (bit per axis)
    std::uint32_t placementWatchers_ = 0;  // components that asked to hear of placement changes

    Quat localRotation_;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::One();

    ObjectRef parent_;
    std::vector<ObjectRef> children_;

    mutable WorldPlacement placed_;
    mutable Vec3 axes_[3];  // right, up and forward in the world, while axesKnown_ says so

    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int scene_ = 0;  // which loaded scene the object belongs to (roots only)
    bool keptAcrossLoads_ = false;
    bool keptAcrossBuilds_ = false;
};

namespace platform_detail {
// `c` as a T, or nullptr. Nothing derives from a final component class, so its exact type answers the
// question, at a fraction of the cost of a dynamic_cast that fails (a tile's collider is asked for its
// Letter many times a frame).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
}  // namespace platform_detail

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = platform_detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = platform_detail::ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->ParentPtr()) {
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = platform_detail::ComponentAs<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        if (firstOnly && !out.empty()) return;
        if (auto* o = child.Get()) o->CollectInChildren(out, includeInactive, firstOnly);
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}
