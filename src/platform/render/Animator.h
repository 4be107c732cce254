#pragma once
// Runs an animation controller on its object: named parameters, the current state and its
// transitions, enter and exit hooks, and the procedural tracks that pose child objects.
// The controller is shared data; SetController swaps it (parameters start from the new set's
// defaults and the entry state is entered again).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/PoseDriver.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

class Animator : public Component {
public:
    enum class EUpdateMode { Normal, UnscaledTime };

    std::shared_ptr<const AnimatorController> controller;
    EUpdateMode updateMode = EUpdateMode::Normal;
    float speed = 1.f;

    /// Raised with the state's name after its own hook.
    Event<const std::string&> OnStateEnter;
    Event<const std::string&> OnStateExit;

    /// The number a parameter or state name is known by.
    static int StringToHash(std::string_view name);

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    /// Set until a transition that tests it fires.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool HasParameter(std::string_view name) const;

    const std::shared_ptr<const AnimatorController>& RuntimeController() const { return controller; }
    void SetController(std::shared_ptr<const AnimatorController> newController);
    /// Uses real time (going on while scaled time stands still) or scaled time.
    void SetUnscaledTime(bool unscaled) { updateMode = unscaled ? EUpdateMode::UnscaledTime : EUpdateMode::Normal; }

    /// Length in seconds of the current state (0 before any state is entered).
    float CurrentStateLength(int layer = 0) const;
    const std::string& CurrentStateName(int layer = 0) const;
    float CurrentStateNormalizedTime(int layer = 0) const;
    bool IsInState(std::string_view stateName) const;
    /// Jumps to a state now (exit and enter hooks run).
    void Play(const std::string& stateName);

    /// Advances by a time step: transitions, then the pose. The per-frame hook calls it.
    void Advance(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Value {
        int id;
        EAnimatorParameterType type;
        float number;
        bool flag;
    };
    Value* Find(int id);
    const Value* Find(int id) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool TryTransitions(const std::vector<AnimatorTransition>& list, float normalised);
    void Enter(const AnimatorState* state);
    void Bind();
    const AnimatorState* EntryState() const;
    void ApplyPose();

    std::vector<Value> values;
    PoseDriver pose;
    const AnimatorState* current = nullptr;
    const AnimatorController* bound = nullptr;
    float stateTime = 0.f;
};

}  // namespace moo
