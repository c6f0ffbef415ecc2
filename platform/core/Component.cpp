// Component - the parts of a component that need its object and world.
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

World& Component::GetWorld() const { return object_->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled && object_) object_->world_->NoteActivityChange();
}

SequenceHandle Component::StartSequence(FrameSequence sequence) {
    if (destroyed_) return {};
    return GetWorld().Sequences().Start(RefTo(), std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { GetWorld().Sequences().Stop(handle); }

void Component::StopAllSequences() { GetWorld().Sequences().StopAll(this); }

void Component::WatchPlacement() {
    if (watchesPlacement_) return;
    watchesPlacement_ = true;
    ++object_->placementWatchers_;
    if (SceneObject* p = object_->ParentPtr()) p->childrenMarked_ = false;
}

void Component::UnwatchPlacement() {
    if (!watchesPlacement_) return;
    watchesPlacement_ = false;
    --object_->placementWatchers_;
}

void Component::RearmPlacementWatch() const {
    object_->placementWatchArmed_ = true;
    // Every ancestor's next mark must come down to this object again. Up to the first one that is not
    // dirty both ways (its next mark walks on, and reaches this far): a reader that filled the placement
    // cleaned them all, one that did not (SceneObject::BoundsPoint) leaves them dirty.
    for (SceneObject* p = object_->ParentPtr(); p; p = p->ParentPtr()) {
        p->childrenMarked_ = false;
        if (!(p->placementDirty_ && p->rotationDirty_)) break;
        p->markBelow_ = true;
    }
}
