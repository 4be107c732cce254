#pragma once
// The base of every behaviour. Hooks, in the order an object's life calls them:
//   Awake          once, when created on an active object (else at its first activation)
//   OnEnable       switched on (isEnabled flag set, or the object became active)
//   Start          once, just before the first Update (the first time it is on)
//   FixedUpdate    every physics step while on
//   Update         every frame while on
//   OnDisable      switched off
//   OnDestroy      when destroyed (after OnDisable)
// Contacts reach a component whether it is on or off; its routines go on while it is off.

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

namespace moo {

class SceneObject;
class Transform;
class Scene;
struct Collision2D;
class Collider2D;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Object() const { return *ownerObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    Scene& GetScene() const;

    bool Enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    /// On and on an active object: what receives per-frame calls.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllCoroutines();

    // Called by the physics facility after its step.
    void SendCollisionEnter(const Collision2D& collision) { OnCollisionEnter2D(collision); }
    void SendTriggerEnter(Collider2D& other) { OnTriggerEnter2D(other); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class RoutineScheduler;
    friend class FirstRunQueue;
    friend class RequiredReference;

    enum EHook : std::uint8_t { UpdateHook = 1, FixedUpdateHook = 2 };
    /// The per-frame and per-step hooks a class of component has of its own; the scene calls only
    /// those. Naming T's hook from here gives this class's member type only while T has none of its
    /// own: one declared by T or a class between is another type, or out of reach.
    template <class T>
    static constexpr std::uint8_t HooksOf() {
        std::uint8_t hooks = 0;
        if constexpr (!requires {
                          { &T::Update } -> std::same_as<void (Component::*)()>;
                      })
            hooks |= UpdateHook;
        if constexpr (!requires {
                          { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
                      })
            hooks |= FixedUpdateHook;
        return hooks;
    }

    void RunAwake();
    /// Runs OnEnable or OnDisable when the switched state no longer matches.
    void RefreshSwitch();
    void RunDestroyHooks();

    SceneObject* ownerObject = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool switchedOn = false;
    bool destroyHooksRun = false;
    bool queuedForStart = false;  // on the scene's list of first runs to come
    std::uint8_t hooks = UpdateHook | FixedUpdateHook;
    std::size_t liveIndex = 0;    // place in the scene's per-frame list, once awoken
    std::size_t updateIndex = 0;  // places in the scene's lists of those with the hooks
    std::size_t fixedUpdateIndex = 0;
    std::size_t routineCount = 0;                                    // routines of its own the scheduler still holds
    std::vector<const class RequiredReference*> requiredReferences;  // enrolled by their constructors
};

}  // namespace moo
