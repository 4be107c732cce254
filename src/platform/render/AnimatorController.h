#pragma once
// The data of an animation controller, filled in by the scene code: parameters, states with
// procedural tracks, and transitions. Tracks move, turn and scale child objects (and fade
// their sprites) over the state's normalised time, by keyframes, a sine wave, or both added.

#include "platform/core/Curve.h"

#include <memory>
#include <string>
#include <vector>

namespace moo {

class Animator;

enum class EAnimatedProperty {
    PositionX,  // added to the bind pose's local x
    PositionY,
    RotationZ,  // degrees added to the bind pose's local turn about z
    ScaleX,     // multiplies the bind pose's local scale
    ScaleY,
    Scale,  // both scale axes
    Alpha,  // multiplies the alpha of the target's sprite colour
};

struct AnimationTrack {
    /// Path of the target below the animator's object ("Body/Head"); empty is the object itself.
    std::string target;
    EAnimatedProperty property = EAnimatedProperty::PositionY;
    /// Keyframes over normalised time 0..1; empty counts as 0 for offsets and 1 for factors.
    Curve curve;
    /// Plus amplitude * sin(2π (cycles * t + phase)).
    float amplitude = 0.f;
    float cycles = 1.f;
    float phase = 0.f;

    /// The track's value at normalised time t.
    float Evaluate(float t) const;
    bool IsFactor() const {
        return property == EAnimatedProperty::ScaleX || property == EAnimatedProperty::ScaleY ||
               property == EAnimatedProperty::Scale || property == EAnimatedProperty::Alpha;
    }
};

enum class EConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    /// Bools and triggers use If / IfNot; floats compare with the threshold.
    EConditionMode mode = EConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string to;
    /// All must hold; triggers named here are used up when the transition fires.
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition waits until the state's normalised time reaches exitTime.
    bool hasExitTime = false;
    float exitTime = 1.f;
};

struct AnimatorState;

/// Behaviour attached to a state: told when the state is entered and left.
class AnimatorStateHook {
public:
    virtual ~AnimatorStateHook() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorState& state) = 0;
    virtual void OnStateExit(Animator& animator, const AnimatorState& state) = 0;
};

struct AnimatorState {
    std::string name;
    /// Seconds for normalised time 0 to 1 at speed 1.
    float length = 1.f;
    bool loop = true;
    float speed = 1.f;
    /// A float parameter that multiplies the speed ("MotionSpeed"); empty for none.
    std::string speedParameter;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<AnimatorStateHook>> hooks;
};

enum class EAnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    EAnimatorParameterType type = EAnimatorParameterType::Float;
    float defaultFloat = 0.f;
    bool defaultBool = false;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    /// The state entered first; empty means the first state.
    std::string entryState;
    /// Checked from every state before its own transitions.
    std::vector<AnimatorTransition> anyStateTransitions;

    const AnimatorState* FindState(const std::string& stateName) const;
};

}  // namespace moo
