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
    // The parent's next move must tell this object again.
    if (SceneObject* p = object_->ParentPtr()) p->childrenMarked_ = false;
}
