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
    for (std::size_t i = 0; i < roots.size(); ++i) RunDestroyHooks(*roots[i]);
    routines.Clear();
    roots.clear();
    live.clear();
    startQueue.clear();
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
    BeginBuild();
    SceneObject* object = CreateObject(original.Name(), parent);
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
    toWake.swap(pendingAwake);
    for (auto& handle : toWake) {
        Component* c = handle.Get();
        if (c == nullptr || !c->Object().ActiveInHierarchy()) continue;
        c->RunAwake();
        c->RefreshSwitch();
    }
}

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

void Scene::MarkDestroyed(SceneObject& object) {
    object.ForEachInSubtree([this](SceneObject& o) {
        o.MarkDestroyed();
        for (auto& c : o.components) {
            routines.StopAllOf(*c);
            c->MarkDestroyed();
        }
    });
}

void Scene::RunDestroyHooks(SceneObject& object) {
    object.ForEachInSubtree([](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) o.components[i]->RunDestroyHooks();
    });
}

void Scene::Destroy(SceneObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    MarkDestroyed(*object);
    pendingDestroy.push_back(object);
}

void Scene::Destroy(SceneObject* object, float delaySeconds) {
    if (delaySeconds <= 0.f) {
        Destroy(object);
        return;
    }
    if (object == nullptr || !object->IsAlive()) return;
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
    Free(*object);
}

void Scene::Unlist(Component& component) {
    if (component.queuedForStart) {
        std::erase(startQueue, &component);
        std::replace(starting.begin(), starting.end(), &component, static_cast<Component*>(nullptr));
        component.queuedForStart = false;
    }
    if (!component.awoken || component.liveIndex >= live.size() || live[component.liveIndex] != &component) return;
    live[component.liveIndex] = nullptr;
    liveHasGaps = true;
}

void Scene::CloseLiveGaps() {
    if (!liveHasGaps) return;
    // Only those after the first gap move.
    const auto first = std::find(live.begin(), live.end(), nullptr);
    const auto firstMoved = static_cast<std::size_t>(first - live.begin());
    live.erase(std::remove(first, live.end(), nullptr), live.end());
    for (std::size_t i = firstMoved; i < live.size(); ++i) live[i]->liveIndex = i;
    liveHasGaps = false;
}

void Scene::Free(SceneObject& object) {
    object.ForEachInSubtree([this](SceneObject& o) {
        for (auto& c : o.components) Unlist(*c);
    });
    std::erase_if(pendingDestroy, [&object](SceneObject* o) { return o == &object || o->IsChildOf(object); });
    auto& siblings = object.parent ? object.parent->children : roots;
    std::erase_if(siblings, [&object](const std::unique_ptr<SceneObject>& p) { return p.get() == &object; });
}

void Scene::FlushDestroyed() {
    const double now = Time::ScaledTime();
    for (std::size_t i = 0; i < timedDestroy.size();) {
        if (!timedDestroy[i].object) {
            timedDestroy.erase(timedDestroy.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (now + 1e-6 >= timedDestroy[i].due) {
            SceneObject* o = timedDestroy[i].object.Get();
            timedDestroy.erase(timedDestroy.begin() + static_cast<std::ptrdiff_t>(i));
            Destroy(o);
        } else {
            ++i;
        }
    }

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
            for (SceneObject* p = o->parent; p != nullptr && !nested; p = p->parent) nested = round.count(p) > 0;
            if (!nested) tops.push_back(o);
        }
        for (SceneObject* o : tops) {
            std::erase(pendingDestroy, o);
            Free(*o);
        }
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

void Scene::QueueStart(Component& component) {
    if (component.queuedForStart) return;
    component.queuedForStart = true;
    startQueue.push_back(&component);
}

void Scene::RunPendingStarts() {
    // As a walk of the per-frame list in waking order would: each one switched on and not yet run,
    // up to the list's length at the start; one switched on during the walk runs now when the walk
    // has not passed its place yet, else in the next frame.
    const std::size_t count = live.size();
    const auto byPlace = [](const Component* a, const Component* b) { return a->liveIndex < b->liveIndex; };
    std::size_t next = 0;  // the first place in the list the walk has not passed
    starting.swap(startQueue);
    std::sort(starting.begin(), starting.end(), byPlace);
    for (std::size_t i = 0; i < starting.size(); ++i) {
        Component* c = starting[i];
        // Passed, or woken during the walk: it stays for the next frame.
        if (c == nullptr || c->liveIndex < next || c->liveIndex >= count) continue;
        next = c->liveIndex + 1;
        c->queuedForStart = false;
        starting[i] = nullptr;
        if (c->IsAlive() && c->switchedOn && !c->started) {
            c->started = true;
            c->Start();
        }
        if (startQueue.empty()) continue;
        // Switched on by that first run: still ahead of the walk when its place is.
        for (Component* late : startQueue) starting.push_back(late);
        startQueue.clear();
        std::sort(starting.begin() + static_cast<std::ptrdiff_t>(i) + 1, starting.end(), byPlace);
    }
    for (Component* c : starting)
        if (c != nullptr) startQueue.push_back(c);
    starting.clear();
}

void Scene::RunHook(void (Component::*hook)()) {
    ForEachLive([hook](Component& c) {
        if (!c.switchedOn) return;
        // The first run comes just before the first per-frame or per-step call.
        if (!c.started) {
            c.started = true;
            c.Start();
            if (!c.switchedOn) return;
        }
        (c.*hook)();
    });
}

void Scene::FixedUpdate() { RunHook(&Component::FixedUpdate); }
void Scene::Update() { RunHook(&Component::Update); }

void Scene::BroadcastApplicationPause(bool paused) {
    ForEachLive([paused](Component& c) {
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
