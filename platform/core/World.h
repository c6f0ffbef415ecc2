// World - owns every scene object and component, runs the frame, and holds the per-world services.
//
// The frame, in order (Step):
//   1. advance time;  2. services deliver input (touch);  3. before-first-frame calls;
//   4. per-frame calls in creation order;  5. frame sequences whose wait is over;
//   6. due delayed destroys, destroy calls, then a requested scene load;
//   7. interface drawing calls, then the services' end of frame (the front-end renders).
// Memory of destroyed objects is released at the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/WorldLocals.h"
#include "platform/core/SequenceRunner.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/WorldService.h"

class KeyValueStore;
class SceneManager;
class Template;
class AssetLoader;
class ComponentRegistry;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Objects ---------------------------------------------------------------------------------
    // A new empty, active object at the origin (under `parent` when given, keeping local zero placement).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Marks the object and its descendants destroyed now (handles read as not alive at once); their
    // destroy calls run at the end of the frame. With a delay, all that happens once `delaySeconds` of
    // game time have passed.
    void Destroy(SceneObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    // A copy of `tmpl` at a world position and rotation; references inside the template point into the
    // copy. The copy's root is named after the template with a "(Clone)" suffix.
    SceneObject& Spawn(const Template& tmpl, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
    SceneObject& Spawn(const Template& tmpl) { return Spawn(tmpl, Vec3{}, Quat{}); }
    // A copy of a live object tree, cloned through each component's settings.
    SceneObject& Spawn(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
    // The object (moved to the scene root if needed) survives scene loads.
    void KeepAcrossLoads(SceneObject& object);
    // As KeepAcrossLoads, and also survives a switch to another build (a session-wide notice); objects
    // only kept across loads belong to their build's play and go when another build starts.
    void KeepAcrossBuilds(SceneObject& object);

    // Root objects in creation order (live ones only).
    std::vector<SceneObject*> Roots() const;
    // First active object with this name, searching the roots and their descendants depth first.
    SceneObject* Find(std::string_view name) const;
    // Every live component in creation order.
    const std::vector<Component*>& AllComponents() const { return components_; }
    std::size_t ObjectCount() const { return liveObjects_; }
    // How many components were destroyed in this world so far: while it stays the same, no component
    // handle has gone dead.
    std::uint64_t DestroyedComponentCount() const { return componentsDestroyed_; }

    // --- Frame -----------------------------------------------------------------------------------
    void Step(float unscaledDeltaSeconds);
    // Whether a frame is being run (true inside every component call made by Step).
    bool InStep() const { return inStep_; }
    // A paused world still takes input for the interface (buttons), starts new components, loads
    // requested scenes and draws; game time stands still, and per-frame calls, frame sequences and
    // delayed destroys wait until it resumes. Touches that no button takes are dropped. Loading
    // another scene or build resumes it.
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }

    // --- Services --------------------------------------------------------------------------------
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    DebugLog& Log() { return log_; }
    Trace& GetTrace() { return trace_; }
    SequenceRunner& Sequences() { return sequences_; }
    // This world's values of class-wide declarations (events by class, Instance slots).
    WorldLocals& Locals() { return locals_; }
    // The store of the active build: its own namespace of the save when the build names one (so two
    // modes keep their own "LEVEL"), else the whole save.
    KeyValueStore& Store();
    // The whole save, every namespace: settings shared by every build, and reading another build's keys.
    KeyValueStore& SharedStore();
    // Replaces the store (the default one keeps values in memory); the namespace stays as it was.
    void SetStore(std::unique_ptr<KeyValueStore> store);
    // Store() reads and writes keys of `scope` from now on; empty: the whole save.
    void SetStoreScope(const std::string& scope);
    SceneManager& Scenes();
    // Where templates, scenes and other assets are loaded from; unset until a front-end sets one.
    AssetLoader* Assets() const { return assets_; }
    void SetAssets(AssetLoader* assets) { assets_ = assets; }
    // Component types for copies and scenes when there is no content library (tests).
    const ComponentRegistry* Registry() const { return registry_; }
    void SetRegistry(const ComponentRegistry* registry) { registry_ = registry; }
    platform_detail::SlotTable<SceneObject>* ObjectTable() const { return objectTable_.get(); }
    platform_detail::SlotTable<Component>* ComponentTable() const { return componentTable_.get(); }

    // The service of type S (made on first use with S(World&)).
    template <class S>
    S& Service();
    template <class S>
    S* FindService() const;

    // --- For the content loader and the scene manager ----------------------------------------
    // An object that is not yet part of the world: no calls, not findable, until Activate.
    SceneObject& CreateDormant(std::string name, SceneObject* parent);
    // The same, with room made at once for the children and components its description lists.
    SceneObject& CreateDormant(std::string name, SceneObject* parent, std::size_t children, std::size_t components);
    Component& AttachDormant(SceneObject& object, std::unique_ptr<Component> component);
    // Makes dormant objects live: links the roots and runs OnCreate of all their components, in order.
    void Activate(const std::vector<SceneObject*>& dormantRoots);
    // Frees dormant objects that never became live (a load that failed), with no calls.
    void DiscardDormant(const std::vector<SceneObject*>& dormantRoots);
    // Destroys every root object not kept across loads; with `alsoKept` (a new build starts) also
    // those not kept across builds. Destroy calls run now.
    void DestroySceneObjects(bool alsoKept = false);
    int NextSceneId() { return ++lastSceneId_; }
    void SetActiveSceneId(int id) { activeSceneId_ = id; }

private:
    friend class SceneObject;
    friend class Component;

    SceneObject& NewObject(std::string name, SceneObject* parent, bool dormant);
    void Register(Component& c);
    void MarkDestroyed(SceneObject& object);
    // One per-frame pass: the components it visits, in creation order, and those it set aside while
    // they were not active and enabled. Those come back, in order, after the next change of an
    // object's activity or a component's enabled flag (counted by activityChanges_), even mid-pass.
    struct FramePass {
        std::vector<Component*> visiting;
        std::vector<Component*> asleep;
        std::uint64_t seenChanges = 0;
    };
    void RunStarts();
    void RunUpdates();
    void RunGuis();
    // Visits the pass in creation order: components `done` with the pass leave it, inactive ones are
    // set aside, the others are given to `call`. With `visitNew`, components that join during the
    // pass are visited in it too; otherwise they wait for the next one.
    template <class Done, class Call>
    void RunPass(FramePass& pass, bool visitNew, Done done, Call call);
    // Puts the set-aside components that are active and enabled again back into `visiting`, keeping
    // creation order; returns how many were created before `createdBefore` (those land in the part
    // already visited).
    std::size_t Wake(FramePass& pass, std::uint64_t createdBefore);
    void NoteActivityChange() { ++activityChanges_; }
    // Placement stamps count for the whole world, so that a stamp names one placement of one object.
    std::uint64_t NextPlacementStamp() { return ++placementStamps_; }
    // A created component joins the per-frame passes (in creation order, as it is called).
    void JoinFrame(Component& c);
    void RunDelayedDestroys();
    // Runs pending destroy calls and frees the memory of everything destroyed.
    void FlushDestroys();
    void Release(SceneObject& object);
    void Unlink(SceneObject& object);

    // First members, so they go last: handles resolve through every other member's destruction.
    platform_detail::OwnedTable<SceneObject> objectTable_;
    platform_detail::OwnedTable<Component> componentTable_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // owner of every object, in creation order
    std::vector<ObjectRef> roots_;
    std::vector<Component*> components_;        // live components in creation order
    // The per-frame passes visit only these, each in creation order: components without a first-frame
    // call yet, and those not known to lack OnUpdate or OnGui work. Entries drop out as they are learnt
    // (or destroyed), and inactive ones wait aside, so idle components cost nothing per frame.
    FramePass unstarted_;
    FramePass updating_;
    FramePass drawing_;
    std::uint64_t activityChanges_ = 0;
    std::uint64_t placementStamps_ = 0;
    std::vector<Component*> pendingDestroy_;    // destroyed, destroy call not yet made
    std::vector<SceneObject*> pendingRelease_;  // destroyed objects whose memory goes at the flush
    std::vector<SceneObject*> objectsWithDeadComponents_;  // live objects that lost a component
    std::size_t deadComponents_ = 0;            // destroyed components still listed in components_
    std::uint64_t componentsDestroyed_ = 0;
    struct DelayedDestroy {
        ObjectRef object;
        double dueTime;
    };
    std::vector<DelayedDestroy> delayed_;
    std::size_t liveObjects_ = 0;
    std::uint64_t nextCreationIndex_ = 1;
    int lastSceneId_ = 0;
    int activeSceneId_ = 0;
    bool tearingDown_ = false;
    bool inStep_ = false;
    bool paused_ = false;

    Time time_;
    Random random_;
    DebugLog log_;
    Trace trace_;
    SequenceRunner sequences_{time_};
    std::unique_ptr<KeyValueStore> store_;
    std::string storeScope_;
    std::unique_ptr<KeyValueStore> scopedStore_;  // a view of store_, when storeScope_ is set
    std::unique_ptr<SceneManager> scenes_;
    AssetLoader* assets_ = nullptr;
    const ComponentRegistry* registry_ = nullptr;

    WorldLocals locals_;  // outlives the destroy calls of ~World, which unsubscribe
    std::vector<std::unique_ptr<WorldService>> services_;  // in creation order
    std::vector<WorldService*> serviceById_;  // by platform_detail::ServiceTypeId; null: none yet
};

template <class S>
S& World::Service() {
    if (auto* s = FindService<S>()) return *s;
    auto service = std::make_unique<S>(*this);
    S* raw = service.get();
    const std::size_t id = platform_detail::ServiceTypeId<S>();
    if (id >= serviceById_.size()) serviceById_.resize(id + 1, nullptr);
    serviceById_[id] = raw;
    services_.push_back(std::move(service));
    return *raw;
}

template <class S>
S* World::FindService() const {
    const std::size_t id = platform_detail::ServiceTypeId<S>();
    return id < serviceById_.size() ? static_cast<S*>(serviceById_[id]) : nullptr;
}
