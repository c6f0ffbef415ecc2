// SceneObject - transform hierarchy and component attachment.
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

bool SceneObject::ActiveInHierarchy() const {
    // A destroyed object is never active; a live one has only live ancestors.
    if (destroyed_) return false;
    if (activityDirty_) {
        const SceneObject* p = ParentPtr();
        activeInHierarchy_ = active_ && (!p || p->ActiveInHierarchy());
        activityDirty_ = false;
    }
    return activeInHierarchy_;
}

void SceneObject::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    // Only a change to active can turn components on: the frame passes look again at those set aside.
    if (active) world_->NoteActivityChange();
    MarkActivityChanged();
}

void SceneObject::MarkActivityChanged() {
    if (activityDirty_) return;
    activityDirty_ = true;
    for (const auto& child : children_)
        if (auto* c = child.Get()) c->MarkActivityChanged();
}

void SceneObject::MarkMoved() {
    // Watchers first: the object may be dirty from a turn, which does not tell them.
    if (placementWatchers_ && placementWatchArmed_) TellPlacementWatchers();
    MarkTurned();
}

void SceneObject::MarkTurned() {
    // Dirty in both ways means every descendant is already marked (and its watchers told), unless a
    // watcher below has re-armed since.
    if (placementDirty_ && rotationDirty_ && !markBelow_) return;
    placementDirty_ = true;
    rotationDirty_ = true;
    markBelow_ = false;
    // Children already marked and told since (none read or re-armed, none added) would not change.
    // Set before the walk: a watcher's call that reads or re-arms a child clears it again.
    if (childrenMarked_) return;
    childrenMarked_ = true;
    for (const auto& child : children_)
        if (auto* c = child.Get()) c->MarkMoved();
}

Quat SceneObject::Rotation() const {
    if (rotationDirty_ || destroyed_) {
        const SceneObject* p = ParentPtr();
        placed_.rotation = p ? (p->Rotation() * localRotation_).Normalized() : localRotation_;
        ForgetAxes();
        rotationDirty_ = destroyed_;
        if (p) p->childrenMarked_ = false;
    }
    return placed_.rotation;
}

void SceneObject::TellPlacementWatchers() {
    placementWatchArmed_ = false;
    // Index loop: a watcher may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.watchesPlacement_ && !c.destroyed_) c.OnPlacementChanged();
    }
}

void SceneObject::Place() const {
    if (const SceneObject* p = ParentPtr()) {
        const WorldPlacement& up = p->Placed();
        placed_.position = p->LocalToWorld().MultiplyPoint(localPosition_);
        placed_.rotation = (up.rotation * localRotation_).Normalized();
        ForgetAxes();
        placed_.lossyScale = Scale(up.lossyScale, localScale_);
    } else {
        placed_.position = localPosition_;
        placed_.rotation = localRotation_;
        ForgetAxes();
        placed_.lossyScale = localScale_;
    }
    matrixDirty_ = true;
    placed_.stamp = world_->NextPlacementStamp();
    // A destroyed object is left out of its parent's children and so of its marks: never trust its cache.
    placementDirty_ = destroyed_;
    rotationDirty_ = destroyed_;
    if (const SceneObject* p = ParentPtr()) p->childrenMarked_ = false;
}

void SceneObject::FillMatrix() const {
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (const SceneObject* p = ParentPtr()) placed_.localToWorld = p->LocalToWorld() * local;
    else placed_.localToWorld = local;
    matrixDirty_ = false;
}

Vec3 SceneObject::BoundsPoint(Vec3 local, float& stretch) const {
    const auto largest = [](Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); };
    for (const SceneObject* o = this; o; o = o->ParentPtr()) {
        if (!o->placementDirty_ && !o->destroyed_) {
            // No matrix stretches a length by more than sqrt(largest column sum x largest row sum) of its
            // absolute values; lossy scales are products along the chain, so take the larger of the two.
            const Mat4& m = o->LocalToWorld();
            float column = 0, row = 0;
            for (int i = 0; i < 3; ++i) {
                column = std::max(column, std::abs(m.At(0, i)) + std::abs(m.At(1, i)) + std::abs(m.At(2, i)));
                row = std::max(row, std::abs(m.At(i, 0)) + std::abs(m.At(i, 1)) + std::abs(m.At(i, 2)));
            }
            stretch *= std::max(std::sqrt(column * row), largest(o->placed_.lossyScale));
            return m.MultiplyPoint(local);
        }
        // Translation, rotation and scale: only the scale lengthens.
        local = o->localRotation_ * Scale(o->localScale_, local) + o->localPosition_;
        stretch *= largest(o->localScale_);
    }
    return local;
}

void SceneObject::SetPosition(Vec3 world) {
    if (SceneObject* p = ParentPtr()) localPosition_ = p->InverseTransformPoint(world);
    else localPosition_ = world;
    MarkMoved();
}

void SceneObject::SetRotation(Quat world) {
    if (SceneObject* p = ParentPtr()) localRotation_ = (p->Rotation().Inverse() * world).Normalized();
    else localRotation_ = world.Normalized();
    MarkTurned();
}

void SceneObject::Rotate(Vec3 axis, float degrees, Space space) { Rotate(Quat::AngleAxis(degrees, axis), space); }

void SceneObject::Rotate(const Quat& turn, Space space) {
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * turn).Normalized();
        MarkTurned();
        return;
    }
    const SceneObject* p = ParentPtr();
    if (!p) {
        SetRotation(turn * Rotation());
        return;
    }
    // SetRotation(turn * Rotation()) with the parent looked up once: spinning parts turn every frame.
    const Quat up = p->Rotation();
    if (rotationDirty_ || destroyed_) {
        placed_.rotation = (up * localRotation_).Normalized();
        ForgetAxes();
        rotationDirty_ = destroyed_;
        p->childrenMarked_ = false;
    }
    localRotation_ = (up.Inverse() * (turn * placed_.rotation)).Normalized();
    MarkTurned();
}

void SceneObject::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat turn = Quat::AngleAxis(degrees, axis);
    Vec3 pos = Position();
    SetPosition(point + turn * (pos - point));
    SetRotation(turn * Rotation());
}

void SceneObject::LookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - Position();
    if (dir.Normalized() == Vec3{}) return;
    SetRotation(Quat::LookRotation(dir, up));
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (SceneObject* p = o->ParentPtr()) o = p;
    return *o;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = ParentPtr(); o; o = o->ParentPtr())
        if (o == &ancestor) return true;
    return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == ParentPtr()) return true;
    if (parent && (parent == this || parent->IsChildOf(*this))) return false;
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    // Under an active parent an inactive object's components may turn on.
    if (!ActiveInHierarchy()) world_->NoteActivityChange();

    if (SceneObject* old = ParentPtr()) std::erase(old->children_, Handle());
    else std::erase(world_->roots_, Handle());
    if (parent) {
        parent_ = parent->Handle();
        parent->children_.push_back(Handle());
        parent->childrenMarked_ = false;
    } else {
        parent_.Reset();
        world_->roots_.push_back(Handle());
    }
    MarkMoved();
    MarkActivityChanged();
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        MarkMoved();
    }
    return true;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].Get() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        SceneObject* head = FindChild(path.substr(0, slash));
        return head ? head->FindChild(path.substr(slash + 1)) : nullptr;
    }
    for (const auto& c : children_)
        if (auto* o = c.Get(); o && o->name_ == path) return o;
    return nullptr;
}

std::string SceneObject::Path() const {
    if (SceneObject* p = ParentPtr()) return p->Path() + "/" + name_;
    return name_;
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& list = ParentPtr() ? ParentPtr()->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), Handle());
    return static_cast<std::size_t>(it - list.begin());
}

Component& SceneObject::Attach(std::unique_ptr<Component> c) {
    Component& added = world_->AttachDormant(*this, std::move(c));
    world_->Register(added);
    return added;
}
