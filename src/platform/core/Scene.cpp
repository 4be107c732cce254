/*
 * Objects are owned through unique_ptr in roots or in their parent's children, while the component
 * lists hold bare pointers. A newly attached component on an active object wakes at once, or at
 * the end of the outermost build if one is open. Deferred destruction takes two steps: the subtree
 * is marked and its routines are stopped right away, then FlushDestroyed runs the hooks, releases
 * routine frames, unlists and frees. Freed components leave null slots in the lists, so walks by
 * index stay valid until the flush closes the gaps.
 */
#include "platform/core/Scene.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <unordered_set>

namespace moo {
namespace {

Scene* currentScene = nullptr;

}  // namespace

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {
    if (currentScene == nullptr) currentScene = this;
}

Scene::~Scene() {
    tearingDown = true;
    // Everything reads as gone before any hook runs, as when a scene unloads.
    for (auto& root : roots) MarkDestroyed(*root);
    // By index, because a hook may create a root and make the vector reallocate.
    for (std::size_t i = 0; i < roots.size(); ++i) RunDestroyHooks(*roots[i]);
    // Dropping a routine touches its owner, so this comes before the objects are freed. Facilities
    // go after them, last made first: one that fetched another in its constructor is destroyed
    // before the one it uses.
    routines.Clear();
    firstRuns.Clear();
    roots.clear();
    live.clear();
    updating.clear();
    fixedUpdating.clear();
    while (!facilities.empty()) facilities.pop_back();
    if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() { return currentScene; }
void Scene::SetCurrent(Scene* scene) { currentScene = scene; }

SceneObject* Scene::CreateObject(std::string objectName, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(objectName));
    SceneObject* raw = object.get();
    raw->parent = parent;
    (parent ? parent->children : roots).push_back(std::move(object));
    return raw;
}

SceneObject* Scene::Instantiate(const Template& original) {
    return Instantiate(original, original.Position(), original.Rotation(), nullptr);
}

SceneObject* Scene::Instantiate(const Template& original, SceneObject* parent) {
    if (!original) {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    // Components added by Build are held back until EndBuild, so their Awake sees the whole copy
    // in its pose. If this call is itself inside a build, they wait for the outermost one.
    BeginBuild();
    SceneObject* object = CreateObject(original.Name(), parent);
    // A local pose: under an unrotated, unscaled parent at x = 10, a template at x = 1 ends up at
    // world x = 11.
    object->transform.SetLocalPosition(original.Position());
    object->transform.SetLocalRotation(original.Rotation());
    original.Build(*object);
    EndBuild();
    return object;
}

SceneObject* Scene::Instantiate(const Template& original, Vector3 position, Quaternion rotation, SceneObject* parent) {
    if (!original) {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    BeginBuild();
    SceneObject* object = CreateObject(original.Name(), parent);
    object->transform.SetPosition(position);
    object->transform.SetRotation(rotation);
    original.Build(*object);
    EndBuild();
    return object;
}

void Scene::EndBuild() {
    if (--buildDepth > 0) return;
    std::vector<Handle<Component>> toWake;
    // Taken into a local list because an Awake may instantiate: that nested build fills
    // pendingAwake anew and wakes its own components before this loop goes on.
    toWake.swap(pendingAwake);
    for (auto& handle : toWake) {
        Component* c = handle.Get();
        // The handle is empty if the component was destroyed during the build. One on an inactive
        // object stays asleep until OnActivityChanged reaches it.
        if (c == nullptr || !c->Object().ActiveInHierarchy()) continue;
        c->RunAwake();
        c->RefreshSwitch();
    }
}

// The component stays in pendingAwake, so EndBuild calls RunAwake on it again; this relies on a
// repeated RunAwake doing nothing.
void Scene::Wake(Component& component) {
    if (!component.IsAlive() || !component.Object().ActiveInHierarchy()) return;
    component.RunAwake();
    component.RefreshSwitch();
}

void Scene::OnComponentAttached(Component& component) {
    if (Building()) {
        pendingAwake.emplace_back(&component);
        return;
    }
    if (!component.Object().ActiveInHierarchy() || !component.IsAlive()) return;
    component.RunAwake();
    component.RefreshSwitch();
}

void Scene::OnActivityChanged(SceneObject& object, bool nowActive) {
    object.ForEachInSubtree([this, nowActive](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            Component* c = o.components[i].get();
            if (nowActive) {
                if (Building() || !o.ActiveInHierarchy()) continue;
                c->RunAwake();
                c->RefreshSwitch();
            } else {
                c->RefreshSwitch();
                routines.StopAllOf(*c);
            }
        }
    });
}

// The whole subtree is marked before its hooks run, so a hook sees its siblings as gone whatever
// the order.
void Scene::MarkDestroyed(SceneObject& object) {
    object.ForEachInSubtree([this](SceneObject& o) {
        o.MarkDestroyed();
        for (auto& c : o.components) {
            routines.StopAllOf(*c);
            c->MarkDestroyed();
        }
    });
}

// One component can come up twice in a flush, as when a child is destroyed and then its parent, so
// Component::RunDestroyHooks has to bear a repeated call.
void Scene::RunDestroyHooks(SceneObject& object) {
    object.ForEachInSubtree([](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) o.components[i]->RunDestroyHooks();
    });
}

void Scene::Destroy(SceneObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    MarkDestroyed(*object);
    // Marked objects are turned away above, so none is queued twice. A child destroyed before its
    // parent still leaves both in the queue, which FlushDestroyed sorts out.
    pendingDestroy.push_back(object);
}

void Scene::Destroy(SceneObject* object, float delaySeconds) {
    if (delaySeconds <= 0.f) {
        Destroy(object);
        return;
    }
    if (object == nullptr || !object->IsAlive()) return;
    // Kept as a handle, since the object may be gone before then. A delay of 2.5 asked for at time
    // 10 falls due at 12.5.
    timedDestroy.push_back({Handle<SceneObject>(object), Time::ScaledTime() + delaySeconds});
}

void Scene::Destroy(Component* component) {
    if (component == nullptr || !component->IsAlive()) return;
    routines.StopAllOf(*component);
    component->MarkDestroyed();
    pendingComponentDestroy.push_back(component);
}

void Scene::DestroyImmediate(SceneObject* object) {
    if (object == nullptr) return;
    if (object->IsAlive()) MarkDestroyed(*object);
    RunDestroyHooks(*object);
    std::erase(pendingDestroy, object);
    routines.ReleaseStopped();
    Free({object});
}

void Scene::Register(Component& component) {
    component.liveIndex = live.size();
    live.push_back(&component);
    if ((component.hooks & Component::UpdateHook) != 0) {
        component.updateIndex = updating.size();
        updating.push_back(&component);
    }
    if ((component.hooks & Component::FixedUpdateHook) != 0) {
        component.fixedUpdateIndex = fixedUpdating.size();
        fixedUpdating.push_back(&component);
    }
}

void Scene::Unlist(Component& component) {
    firstRuns.Remove(component);
    // A component that never woke has no slot, and comparing the slot with the component keeps a
    // stale index from clearing another's place.
    if (!component.awoken || component.liveIndex >= live.size() || live[component.liveIndex] != &component) return;
    // Nulled, not erased: a walk may be going over these lists by index, and erasing would shift
    // the components after it.
    live[component.liveIndex] = nullptr;
    if ((component.hooks & Component::UpdateHook) != 0) updating[component.updateIndex] = nullptr;
    if ((component.hooks & Component::FixedUpdateHook) != 0) fixedUpdating[component.fixedUpdateIndex] = nullptr;
    liveHasGaps = true;
}

void Scene::CloseGaps(std::vector<Component*>& list, std::size_t Component::*place) {
    // Only those after the first gap move.
    const auto first = std::find(list.begin(), list.end(), nullptr);
    // For A, null, B, null, C the first gap is 1: the list becomes A, B, C, where A keeps index 0
    // and B and C get 1 and 2. Without a gap nothing moves.
    const auto firstMoved = static_cast<std::size_t>(first - list.begin());
    list.erase(std::remove(first, list.end(), nullptr), list.end());
    for (std::size_t i = firstMoved; i < list.size(); ++i) list[i]->*place = i;
}

void Scene::CloseLiveGaps() {
    if (!liveHasGaps) return;
    CloseGaps(live, &Component::liveIndex);
    CloseGaps(updating, &Component::updateIndex);
    CloseGaps(fixedUpdating, &Component::fixedUpdateIndex);
    liveHasGaps = false;
}

// Nested objects must not be passed together: freeing the outer one would leave the pointer to the
// inner one dangling.
void Scene::Free(const std::vector<SceneObject*>& objects) {
    bool fromRoots = false;
    for (SceneObject* object : objects) {
        object->ForEachInSubtree([this](SceneObject& o) {
            for (auto& c : o.components) Unlist(*c);
        });
        // Entries for queued descendants go while their parent links can still be read.
        std::erase_if(pendingDestroy, [object](SceneObject* o) { return o == object || o->IsChildOf(*object); });
        if (object->parent != nullptr) {
            std::erase_if(object->parent->children,
                          [object](const std::unique_ptr<SceneObject>& p) { return p.get() == object; });
        } else {
            object->freeing = true;
            fromRoots = true;
        }
    }
    // One pass over the roots for all of them: a busy scene has hundreds.
    if (fromRoots) std::erase_if(roots, [](const std::unique_ptr<SceneObject>& p) { return p->freeing; });
}

void Scene::FlushDestroyed() {
    const double now = Time::ScaledTime();
    std::vector<SceneObject*> due;
    std::erase_if(timedDestroy, [now, &due](const TimedDestroy& t) {
        if (!t.object) return true;
        // The small tolerance keeps rounding from costing a frame: due at 2.5, the object already
        // goes at 2.4999995.
        if (now + 1e-6 < t.due) return false;
        due.push_back(t.object.Get());
        return true;
    });
    for (SceneObject* o : due) Destroy(o);

    // Hooks may destroy more, so rounds go on until both queues are empty. In each round the hooks
    // run first, then the stopped routines' frames go, then the memory.
    while (!pendingDestroy.empty() || !pendingComponentDestroy.empty()) {
        std::vector<Component*> components;
        components.swap(pendingComponentDestroy);
        for (Component* c : components) c->RunDestroyHooks();
        std::vector<SceneObject*> objects = pendingDestroy;
        for (SceneObject* o : objects) RunDestroyHooks(*o);
        routines.ReleaseStopped();

        for (Component* c : components) {
            SceneObject& owner = c->Object();
            if (!owner.IsAlive()) continue;  // goes with its object
            Unlist(*c);
            std::erase_if(owner.components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Hooks may have queued more; free only the top-most of the round's objects.
        std::unordered_set<SceneObject*> round(objects.begin(), objects.end());
        std::vector<SceneObject*> tops;
        for (SceneObject* o : objects) {
            bool nested = false;
            // With A and its child B both queued, B finds A among its ancestors and is left out;
            // freeing A frees B.
            for (SceneObject* p = o->parent; p != nullptr && !nested; p = p->parent) nested = round.count(p) > 0;
            if (!nested) tops.push_back(o);
        }
        Free(tops);
        // The pointers are only compared here, as the objects behind them are freed. What the
        // hooks queued stays for the next round.
        std::erase_if(pendingDestroy, [&round](SceneObject* o) { return round.count(o) > 0; });
    }
    CloseLiveGaps();
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& root : roots) {
        if (!root->IsAlive()) continue;
        SceneObject* found = nullptr;
        root->ForEachInSubtree([&found, tag](SceneObject& o) {
            if (!found && o.IsAlive() && o.ActiveInHierarchy() && o.CompareTag(tag)) found = &o;
        });
        if (found) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& root : roots) {
        if (!root->IsAlive()) continue;
        root->ForEachInSubtree([&out, tag](SceneObject& o) {
            if (o.IsAlive() && o.ActiveInHierarchy() && o.CompareTag(tag)) out.push_back(&o);
        });
    }
    return out;
}

// For "UI/Hud" the head is "UI" and the rest goes to SceneObject::Find. If several roots share the
// name, the next is tried when the rest is missing under the first. Inactive objects are found
// too.
SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots) {
        if (!root->IsAlive() || root->Name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    for (const auto& root : roots)
        if (root->IsAlive()) out.push_back(root.get());
    return out;
}

template <class Fn>
void Scene::ForEachLive(Fn&& fn) {
    // Components woken during the walk wait for the next frame.
    const std::size_t count = live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live[i];
        if (c != nullptr && c->IsAlive()) fn(*c);
    }
}

void Scene::QueueStart(Component& component) { firstRuns.Add(component); }

void Scene::RunPendingStarts() {
    firstRuns.BeginWalk(live.size());
    firstRuns.EndWalk();
}

void Scene::RunHook(void (Component::*hook)(), const std::vector<Component*>& list) {
    // As a walk of every component in waking order would go; those woken during it wait.
    firstRuns.BeginWalk(live.size());
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c == nullptr) continue;
        // Lets queued first runs at earlier places in live come before this call, even those of
        // components without the hook. It precedes the checks because such a Start may switch this
        // component off or destroy it.
        firstRuns.ReachPlace(c->liveIndex);
        if (!c->IsAlive() || !c->switchedOn) continue;
        // The first run comes just before the first per-frame or per-step call.
        if (!c->started) {
            c->started = true;
            c->Start();
            if (!c->switchedOn) continue;
        }
        (c->*hook)();
    }
    firstRuns.EndWalk();
}

void Scene::FixedUpdate() { RunHook(&Component::FixedUpdate, fixedUpdating); }
void Scene::Update() { RunHook(&Component::Update, updating); }

void Scene::BroadcastApplicationPause(bool paused) {
    ForEachLive([paused](Component& c) {
        // Only the object's activity counts here, so a component that is itself switched off is
        // told as well.
        if (c.IsAlive() && c.Object().ActiveInHierarchy()) c.OnApplicationPause(paused);
    });
}

void Scene::BroadcastApplicationFocus(bool focused) {
    ForEachLive([focused](Component& c) {
        if (c.IsAlive() && c.Object().ActiveInHierarchy()) c.OnApplicationFocus(focused);
    });
}

void Scene::BroadcastApplicationQuit() {
    ForEachLive([](Component& c) {
        if (c.IsAlive() && c.Object().ActiveInHierarchy()) c.OnApplicationQuit();
    });
}

// The Instantiate shorthands need a current scene to be set, whereas the Destroy ones go to the
// object's own scene.
SceneObject* Instantiate(const Template& original) { return Scene::Current()->Instantiate(original); }
SceneObject* Instantiate(const Template& original, SceneObject* parent) {
    return Scene::Current()->Instantiate(original, parent);
}
SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, SceneObject* parent) {
    return Scene::Current()->Instantiate(original, position, rotation, parent);
}
void Destroy(SceneObject* object) {
    if (object) object->GetScene().Destroy(object);
}
void Destroy(SceneObject* object, float delaySeconds) {
    if (object) object->GetScene().Destroy(object, delaySeconds);
}

}  // namespace moo
