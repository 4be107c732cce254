#pragma once
// The scene: owns every scene object, runs the per-frame and per-step hooks, the routines and
// the deferred destruction, and holds the per-scene facilities (physics world, tweens, ...).

#include "platform/core/FirstRunQueue.h"
#include "platform/core/Math.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace moo {

/// A per-scene service created on first use and destroyed after the scene's objects.
class SceneFacility {
public:
    virtual ~SceneFacility() = default;
};

class Scene {
public:
    explicit Scene(std::string name = "Game");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    /// The scene game code talks to; set by the app loop and by test fixtures.
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    const std::string& Name() const { return name; }

    SceneObject* CreateObject(std::string objectName, SceneObject* parent = nullptr);
    /// A live copy of the template at its own pose.
    SceneObject* Instantiate(const Template& original);
    /// A live copy under a parent, at the template's pose relative to it.
    SceneObject* Instantiate(const Template& original, SceneObject* parent);
    /// A live copy at a world pose, optionally under a parent.
    SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                             SceneObject* parent = nullptr);

    /// Reads as gone at once; hooks run and memory goes at the end of the frame.
    void Destroy(SceneObject* object);
    /// Destroys after a delay of scaled time.
    void Destroy(SceneObject* object, float delaySeconds);
    void Destroy(Component* component);
    /// Runs the destruction hooks and frees now. Not for use inside per-frame iteration.
    void DestroyImmediate(SceneObject* object);

    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    /// A root object by name, or a path below one ("UI/Hud").
    SceneObject* Find(std::string_view path) const;
    std::vector<SceneObject*> Roots() const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots)
            if (root->IsAlive())
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots)
            if (root->IsAlive())
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    T& Facility() {
        static_assert(std::is_base_of_v<SceneFacility, T>);
        for (auto& [type, facility] : facilities)
            if (type == std::type_index(typeid(T))) return static_cast<T&>(*facility);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        facilities.emplace_back(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    template <class T>
    T* FindFacility() const {
        for (const auto& [type, facility] : facilities)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(facility.get());
        return nullptr;
    }

    RoutineScheduler& Routines() { return routines; }

    /// Holds back Awake of every component added while it lives; at its end they wake in the order
    /// they were added. Scene builders use it to build everything first and choose who wakes first.
    class BuildScope {
    public:
        explicit BuildScope(Scene& s) : scene(s) { scene.BeginBuild(); }
        ~BuildScope() { scene.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene;
    };
    /// Wakes one held-back component now (if its object is active); the scope's end skips it.
    void Wake(Component& component);

    // Frame stages, called in order by the app loop (and by test fixtures).
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void RunRoutines() { routines.Run(RoutineScheduler::EPass::Normal); }
    void RunEndOfFrameRoutines() { routines.Run(RoutineScheduler::EPass::EndOfFrame); }
    void FlushDestroyed();

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();

    /// Every awoken component, in waking order (entries may be null after destruction).
    const std::vector<Component*>& LiveComponents() const { return live; }

private:
    friend class SceneObject;
    friend class Component;

    struct TimedDestroy {
        Handle<SceneObject> object;
        double due;
    };

    /// Suspends Awake of new components while a template builds; the outermost build wakes them.
    void BeginBuild() { ++buildDepth; }
    void EndBuild();
    bool Building() const { return buildDepth > 0; }
    void OnComponentAttached(Component& component);
    void OnActivityChanged(SceneObject& object, bool nowActive);
    void MarkDestroyed(SceneObject& object);
    void RunDestroyHooks(SceneObject& object);
    /// Frees objects none of which is inside another, with their subtrees.
    void Free(const std::vector<SceneObject*>& objects);
    void Register(Component& component);
    /// Takes a component off the per-frame list in place; the list closes its gaps at the next flush.
    void Unlist(Component& component);
    /// Switched on and never run: its first run comes in the next RunPendingStarts.
    void QueueStart(Component& component);
    void CloseLiveGaps();
    template <class Fn>
    void ForEachLive(Fn&& fn);
    /// Calls the hook of those on the list that are switched on, each first run where it falls.
    void RunHook(void (Component::*hook)(), const std::vector<Component*>& list);
    static void CloseGaps(std::vector<Component*>& list, std::size_t Component::*place);

    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<Component*> live;
    bool liveHasGaps = false;
    /// The awoken ones whose class has an Update, a FixedUpdate, in waking order (null: freed).
    std::vector<Component*> updating;
    std::vector<Component*> fixedUpdating;
    FirstRunQueue firstRuns;
    std::vector<Handle<Component>> pendingAwake;
    std::vector<SceneObject*> pendingDestroy;
    std::vector<Component*> pendingComponentDestroy;
    std::vector<TimedDestroy> timedDestroy;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneFacility>>> facilities;
    RoutineScheduler routines;
    int buildDepth = 0;
    bool tearingDown = false;
};

// Shorthands on the current scene, as game code writes them.
SceneObject* Instantiate(const Template& original);
SceneObject* Instantiate(const Template& original, SceneObject* parent);
SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
void Destroy(SceneObject* object);
void Destroy(SceneObject* object, float delaySeconds);

}  // namespace moo
