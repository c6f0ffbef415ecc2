// Component - the base of everything that sits on a scene object and is called by the frame loop.
//
// Calls, in order: OnCreate when made (also mid-frame, after its settings are in place), OnStart before
// its first frame, OnUpdate every frame while its object is active and it is enabled, OnGui when the
// interface is drawn, OnDestroy when it goes. Its settings are listed once in Fields().
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/FrameSequence.h"
#include "platform/core/Handle.h"

class ComponentRegistry;
class SceneObject;
class World;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    // The base versions note that this component has no such per-frame work, and the frame stops asking.
    virtual void OnUpdate() { noUpdateWork_ = true; }
    virtual void OnGui() { noGuiWork_ = true; }
    virtual void OnDestroy() {}
    // Lists the settings; components without settings list nothing.
    virtual void Fields(FieldVisitor&) {}
    // Called right after the settings were read from content, before OnCreate: the place to resolve
    // names in the settings (operations of other components, for example). Throwing SettingError refuses
    // the content; the loader reports its field and problem with the file, the object and the type.
    virtual void OnSettingsLoaded(const ComponentRegistry&) {}

    SceneObject& Object() const { return *object_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active with all its ancestors, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsAlive() const { return !destroyed_; }

    // A weak handle to this component, typed as T (T must be this component's type or a base of it).
    template <class T = Component>
    Ref<T> RefTo() const {
        static_assert(std::is_base_of_v<Component, T>);
        Ref<Component> self(table_, index_, generation_);
        if constexpr (std::is_same_v<T, Component>) return self;
        else return Ref<T>::FromOther(self);
    }

    // Runs `sequence` up to its first wait now; it belongs to this component and stops with it.
    SequenceHandle StartSequence(FrameSequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Creation order within the world: per-frame calls follow it.
    std::uint64_t CreationIndex() const { return creationIndex_; }

protected:
    // Asks for OnPlacementChanged calls (and stops them); calls are counted, so pair them.
    void WatchPlacement();
    void UnwatchPlacement();
    // The watcher has read what it needs of the placement: the next change calls OnPlacementChanged.
    void RearmPlacementWatch() const;

private:
    // The object moved or was scaled, changed parent, or an ancestor moved, turned or was scaled; a turn
    // of the object itself in place does not call it. After a call the next one waits until a watcher
    // of the object calls RearmPlacementWatch, so a watcher that re-arms when it reads hears of every
    // later change.
    virtual void OnPlacementChanged() {}

    friend class World;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    platform_detail::SlotTable<Component>* table_ = nullptr;  // the world's, which outlives it
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
    std::uint64_t creationIndex_ = 0;
    bool enabled_ = true;
    bool created_ = false;   // OnCreate has run
    bool started_ = false;   // OnStart has run
    bool destroyed_ = false;
    bool noUpdateWork_ = false;  // OnUpdate is the base one (learnt at its first call)
    bool noGuiWork_ = false;     // OnGui is the base one
    bool watchesPlacement_ = false;
};

template <class T>
bool platform_detail::TypedComponentRef<T>::Assign(Component* c) {
    if (!c) {
        ref_.Reset();
        return true;
    }
    if (!dynamic_cast<T*>(c)) return false;
    ref_ = c->template RefTo<T>();
    return true;
}
