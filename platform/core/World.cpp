// World - object lifetime and the frame loop.
#include "platform/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include <nlohmann/json.hpp>

#include "platform/content/Instantiator.h"
#include "platform/content/Template.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/ScopedStore.h"

namespace {
// Delayed destroys are due at a sum of frame times; do not miss the frame by rounding.
constexpr double kDueTolerance = 1e-7;
}  // namespace

World::World()
    : store_(std::make_unique<MemoryStore>()),
      scenes_(std::make_unique<SceneManager>(*this)) {
    log_.AddSink([this](std::string_view line) { trace_.Emit("log", {{"line", line}}); });
}

WorldLocals& platform_detail::LocalsOf(World& world) { return world.Locals(); }

std::size_t platform_detail::NextServiceTypeId() {
    // Worlds on several threads (validate's workers) may each look a type up first at the same time.
    static std::atomic<std::size_t> next{0};
    return next++;
}

World::~World() {
    tearingDown_ = true;
    // Every component still alive gets its destroy call, so that events by class lose its handlers.
    for (Component* c : components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            ++componentsDestroyed_;
            componentTable_->Kill(c->index_);
            pendingDestroy_.push_back(c);
        }
    }
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Component* c = pendingDestroy_[i];
        sequences_.StopAll(c);
        if (c->created_) c->OnDestroy();
    }
    pendingDestroy_.clear();
    sequences_.Collect();
    // Services go in reverse order of creation: a service made by another's constructor outlives it.
    while (!services_.empty()) {
        WorldService* last = services_.back().get();
        std::replace(serviceById_.begin(), serviceById_.end(), last, static_cast<WorldService*>(nullptr));
        services_.pop_back();
    }
    objects_.clear();
}

KeyValueStore& World::Store() { return scopedStore_ ? *scopedStore_ : *store_; }
KeyValueStore& World::SharedStore() { return *store_; }
void World::SetStore(std::unique_ptr<KeyValueStore> store) {
    if (!store) return;
    scopedStore_.reset();  // the view refers to the store it replaces
    store_ = std::move(store);
    SetStoreScope(std::string(storeScope_));
}
void World::SetStoreScope(const std::string& scope) {
    storeScope_ = scope;
    if (scope.empty()) scopedStore_.reset();
    else scopedStore_ = std::make_unique<ScopedStore>(*store_, scope);
}
SceneManager& World::Scenes() { return *scenes_; }

// --- Objects ---------------------------------------------------------------------------------------

SceneObject& World::NewObject(std::string name, SceneObject* parent, bool dormant) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this));
    SceneObject& o = *owned;
    o.name_ = std::move(name);
    o.table_ = objectTable_.get();
    o.index_ = objectTable_->Acquire(&o);
    o.generation_ = objectTable_->Generation(o.index_);
    o.scene_ = activeSceneId_;
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    if (parent) {
        o.parent_ = parent->Handle();
        parent->children_.push_back(o.Handle());
        parent->childrenMarked_ = false;
    } else if (!dormant) {
        roots_.push_back(o.Handle());
    }
    return o;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, false);
}

SceneObject& World::CreateDormant(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, true);
}

SceneObject& World::CreateDormant(std::string name, SceneObject* parent, std::size_t children, std::size_t components) {
    SceneObject& o = NewObject(std::move(name), parent, true);
    o.children_.reserve(children);
    o.components_.reserve(components);
    return o;
}

Component& World::AttachDormant(SceneObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = &object;
    c.table_ = componentTable_.get();
    c.index_ = componentTable_->Acquire(&c);
    c.generation_ = componentTable_->Generation(c.index_);
    object.components_.push_back(std::move(component));
    return c;
}

void World::JoinFrame(Component& c) {
    unstarted_.visiting.push_back(&c);
    updating_.visiting.push_back(&c);
    drawing_.visiting.push_back(&c);
}

void World::Register(Component& c) {
    c.creationIndex_ = nextCreationIndex_++;
    components_.push_back(&c);
    JoinFrame(c);
    c.created_ = true;
    c.OnCreate();
}

void World::Activate(const std::vector<SceneObject*>& dormantRoots) {
    // Components in creation order: each object's own, then its children's, depth first.
    std::vector<Component*> created;
    struct Collect {
        std::vector<Component*>& out;
        void operator()(SceneObject& o) const {
            for (auto& c : o.components_) out.push_back(c.get());
            for (auto& child : o.children_)
                if (auto* co = child.Get()) (*this)(*co);
        }
    } collect{created};
    for (SceneObject* root : dormantRoots) {
        if (!root->ParentPtr()) roots_.push_back(root->Handle());
        collect(*root);
    }
    // Settings are all in place before the first OnCreate, so a component may read its neighbours.
    for (Component* c : created) {
        c->creationIndex_ = nextCreationIndex_++;
        components_.push_back(c);
        JoinFrame(*c);
    }
    for (Component* c : created) {
        if (c->destroyed_) continue;
        c->created_ = true;
        c->OnCreate();
    }
}

void World::DiscardDormant(const std::vector<SceneObject*>& dormantRoots) {
    std::vector<SceneObject*> all;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        all.push_back(&o);
        for (auto& child : o.children_)
            if (auto* co = child.Get()) collect(*co);
    };
    for (SceneObject* root : dormantRoots) {
        if (auto* p = root->ParentPtr()) std::erase(p->children_, root->Handle());
        collect(*root);
    }
    for (SceneObject* o : all) {
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            ++componentsDestroyed_;
            componentTable_->Kill(c->index_);
        }
        o->destroyed_ = true;
        objectTable_->Kill(o->index_);
        --liveObjects_;
        pendingRelease_.push_back(o);
    }
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    if (tearingDown_ || object.destroyed_) return;
    if (delaySeconds > 0) {
        delayed_.push_back({object.Handle(), time_.GameTime() + static_cast<double>(delaySeconds)});
        return;
    }
    Unlink(object);
    MarkDestroyed(object);
}

void World::Destroy(Component& component) {
    if (tearingDown_ || component.destroyed_) return;
    component.destroyed_ = true;
    ++componentsDestroyed_;
    componentTable_->Kill(component.index_);
    sequences_.StopAll(&component);
    pendingDestroy_.push_back(&component);
    ++deadComponents_;
    objectsWithDeadComponents_.push_back(component.object_);
}

void World::Unlink(SceneObject& object) {
    if (SceneObject* p = object.ParentPtr()) {
        std::erase(p->children_, object.Handle());
    } else {
        std::erase(roots_, object.Handle());
    }
}

void World::MarkDestroyed(SceneObject& object) {
    object.destroyed_ = true;
    --liveObjects_;
    for (auto& child : object.children_)
        if (auto* c = child.Get()) MarkDestroyed(*c);
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        ++componentsDestroyed_;
        componentTable_->Kill(c->index_);
        sequences_.StopAll(c.get());
        pendingDestroy_.push_back(c.get());
        ++deadComponents_;
    }
    // Killed after the children were walked: their handles in children_ resolve until here.
    objectTable_->Kill(object.index_);
    pendingRelease_.push_back(&object);
    if (trace_.Enabled()) trace_.Emit("destroyed", {{"name", object.name_}});
}

void World::KeepAcrossLoads(SceneObject& object) {
    // Only roots survive a load: a kept child leaves its parent (keeping its world placement) rather
    // than keeping its whole scene tree alive with it.
    if (object.ParentPtr()) object.SetParent(nullptr, true);
    object.keptAcrossLoads_ = true;
}

void World::KeepAcrossBuilds(SceneObject& object) {
    KeepAcrossLoads(object);
    object.keptAcrossBuilds_ = true;
}

std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> out;
    for (const auto& r : roots_)
        if (auto* o = r.Get()) out.push_back(o);
    return out;
}

SceneObject* World::Find(std::string_view name) const {
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
        if (!o.ActiveSelf()) return nullptr;
        if (o.name_ == name) return &o;
        for (const auto& child : o.children_)
            if (auto* c = child.Get())
                if (auto* hit = search(*c)) return hit;
        return nullptr;
    };
    for (const auto& r : roots_)
        if (auto* o = r.Get())
            if (auto* hit = search(*o)) return hit;
    return nullptr;
}

SceneObject& World::Spawn(const Template& tmpl, Vec3 position, Quat rotation, SceneObject* parent) {
    return Instantiator(*this).Spawn(tmpl, position, rotation, parent);
}

SceneObject& World::Spawn(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    return Instantiator(*this).Clone(original, position, rotation, parent);
}

void World::DestroySceneObjects(bool alsoKept) {
    // The leaving roots come out of roots_ in one pass: unlinking them one by one made a load after a
    // big scene quadratic in its roots.
    std::vector<SceneObject*> leaving;
    std::erase_if(roots_, [&](const ObjectRef& ref) {
        SceneObject* root = ref.Get();
        if (tearingDown_ || !root || root->destroyed_) return false;
        if (root->keptAcrossLoads_ && !(alsoKept && !root->keptAcrossBuilds_)) return false;
        leaving.push_back(root);
        return true;
    });
    for (SceneObject* root : leaving) MarkDestroyed(*root);
    FlushDestroys();
}

// --- Frame -----------------------------------------------------------------------------------------

void World::Step(float unscaledDeltaSeconds) {
    struct StepFlag {
        bool& flag;
        explicit StepFlag(bool& f) : flag(f) { flag = true; }
        ~StepFlag() { flag = false; }
    } inStep(inStep_);
    const bool paused = paused_;
    if (paused) {
        // Game time stands still: the frame takes real time only.
        const float scale = time_.TimeScale();
        time_.SetTimeScale(0);
        time_.Advance(unscaledDeltaSeconds);
        time_.SetTimeScale(scale);
    } else {
        time_.Advance(unscaledDeltaSeconds);
    }
    trace_.SetClock(time_.FrameCount(), time_.GameTime());

    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnInput();

    RunStarts();

    if (!paused) {
        RunUpdates();
        sequences_.ResumeDue();
        RunDelayedDestroys();
    }
    FlushDestroys();
    scenes_->PerformRequestedLoad();

    RunGuis();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnEndOfFrame();

    FlushDestroys();
    sequences_.Collect();
}

template <class Done, class Call>
void World::RunPass(FramePass& pass, bool visitNew, Done done, Call call) {
    // Index loop: calls may add components (and grow `visiting`); visited entries are compacted into
    // visiting[0, kept) as the loop goes.
    std::vector<Component*>& v = pass.visiting;
    if (pass.seenChanges != activityChanges_) Wake(pass, 0);
    std::size_t end = v.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < (visitNew ? v.size() : end); ++i) {
        Component* c = v[i];
        if (done(*c)) continue;
        if (!c->IsActiveAndEnabled()) {
            pass.asleep.push_back(c);
            continue;
        }
        v[kept++] = c;
        call(*c);
        if (pass.seenChanges != activityChanges_) {
            // Something may have turned a set-aside component on: those created after this one are
            // visited later in this pass, as if they had never left it.
            const std::size_t gap = i + 1 - kept;
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(kept), v.begin() + static_cast<std::ptrdiff_t>(i + 1));
            const std::size_t size = v.size();
            kept += Wake(pass, c->creationIndex_);
            if (!visitNew) end = end - gap + (v.size() - size);
            i = kept - 1;
        }
    }
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(kept), visitNew ? v.end() : v.begin() + static_cast<std::ptrdiff_t>(end));
}

std::size_t World::Wake(FramePass& pass, std::uint64_t createdBefore) {
    pass.seenChanges = activityChanges_;
    std::vector<Component*> woken;
    std::erase_if(pass.asleep, [&](Component* c) {
        if (c->destroyed_) return true;
        if (!c->IsActiveAndEnabled()) return false;
        woken.push_back(c);
        return true;
    });
    if (woken.empty()) return 0;
    const auto byCreation = [](const Component* a, const Component* b) { return a->creationIndex_ < b->creationIndex_; };
    std::sort(woken.begin(), woken.end(), byCreation);
    std::vector<Component*>& v = pass.visiting;
    std::vector<Component*> merged;
    merged.reserve(v.size() + woken.size());
    std::merge(v.begin(), v.end(), woken.begin(), woken.end(), std::back_inserter(merged), byCreation);
    v.swap(merged);
    return static_cast<std::size_t>(std::count_if(woken.begin(), woken.end(),
                                                  [&](const Component* c) { return c->creationIndex_ < createdBefore; }));
}

void World::RunStarts() {
    // A start call may make components, which then start in this same pass.
    RunPass(unstarted_, true, [](const Component& c) { return c.started_ || c.destroyed_; }, [](Component& c) {
        c.started_ = true;
        c.OnStart();
    });
}

void World::RunUpdates() {
    // Components made during the per-frame calls wait for the next frame.
    RunPass(updating_, false, [](const Component& c) { return c.noUpdateWork_ || c.destroyed_; }, [](Component& c) {
        if (c.started_) c.OnUpdate();
    });
}

void World::RunGuis() {
    // Unlike the per-frame calls, components made by a drawing call are drawn in this same pass.
    RunPass(drawing_, true, [](const Component& c) { return c.noGuiWork_ || c.destroyed_; }, [](Component& c) {
        if (c.started_) c.OnGui();
    });
}

void World::RunDelayedDestroys() {
    const double now = time_.GameTime();
    std::vector<ObjectRef> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
        if (!d.object.IsAlive()) return true;
        if (now + kDueTolerance >= d.dueTime) {
            due.push_back(d.object);
            return true;
        }
        return false;
    });
    for (auto& r : due)
        if (auto* o = r.Get()) Destroy(*o);
}

void World::FlushDestroys() {
    // Destroy calls may destroy more; the index loop picks those up too.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Component* c = pendingDestroy_[i];
        if (c->created_) c->OnDestroy();
    }
    pendingDestroy_.clear();
    if (!deadComponents_ && pendingRelease_.empty()) return;

    const auto destroyed = [](Component* c) { return c->destroyed_; };
    std::erase_if(components_, destroyed);
    for (FramePass* pass : {&unstarted_, &updating_, &drawing_}) {
        std::erase_if(pass->visiting, destroyed);
        std::erase_if(pass->asleep, destroyed);
    }
    // Components destroyed alone leave their (live) object's list here.
    for (SceneObject* o : objectsWithDeadComponents_) {
        if (o->destroyed_) continue;
        std::erase_if(o->components_, [this](const std::unique_ptr<Component>& c) {
            if (!c->destroyed_) return false;
            componentTable_->Release(c->index_);
            return true;
        });
    }
    objectsWithDeadComponents_.clear();
    deadComponents_ = 0;
    if (pendingRelease_.empty()) return;

    sequences_.Collect();
    for (SceneObject* o : pendingRelease_) Release(*o);
    pendingRelease_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

void World::Release(SceneObject& object) {
    for (auto& c : object.components_) componentTable_->Release(c->index_);
    objectTable_->Release(object.index_);
}
