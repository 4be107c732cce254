/*
 * Each update moves a clock for the current state, lets at most one listed transition fire, and
 * poses the objects at the resulting time. Bind turns the controller into parameter values and
 * pose targets and remembers which controller it read, so Play and Advance rebind when the public
 * pointer was replaced directly. Conditions, triggers and speed factors all read one list of
 * values keyed by name hash. Enter is what makes a state current; Bind leaves none, and the next
 * Advance enters the entry state.
 */
#include "platform/render/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>

namespace moo {

namespace {

// CurrentStateName returns a reference, so the answer for "no state" has to outlive the call.
const std::string noState;

}  // namespace

// FNV-1a over the bytes, with unsigned arithmetic that wraps by design. The cast to an unsigned
// byte gives characters above 127 the same hash whether or not char is signed.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return static_cast<int>(h);
}

void Animator::Awake() { Bind(); }

void Animator::Update() {
    Advance(updateMode == EUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// A linear search; the pointer holds only until a setter appends a value or Bind clears the list.
Animator::Value* Animator::Find(int id) {
    for (Value& v : values)
        if (v.id == id) return &v;
    return nullptr;
}

const Animator::Value* Animator::Find(int id) const {
    for (const Value& v : values)
        if (v.id == id) return &v;
    return nullptr;
}

// Writes only the number and keeps a declared type. Values added here for undeclared names last
// until the next Bind, which empties the list.
void Animator::SetFloat(int id, float value) {
    // Undeclared parameters are kept too: game code sets its parameters whatever set is loaded.
    if (Value* v = Find(id))
        v->number = value;
    else
        values.push_back({id, EAnimatorParameterType::Float, value, false});
}

float Animator::GetFloat(int id) const {
    const Value* v = Find(id);
    return v ? v->number : 0.f;
}

void Animator::SetBool(int id, bool value) {
    if (Value* v = Find(id))
        v->flag = value;
    else
        values.push_back({id, EAnimatorParameterType::Bool, 0.f, value});
}

bool Animator::GetBool(int id) const {
    const Value* v = Find(id);
    return v && v->flag;
}

// The stored type matters: TryTransitions uses up only values of type Trigger, so a name declared
// as Bool stays set after a transition tests it.
void Animator::SetTrigger(int id) {
    if (Value* v = Find(id))
        v->flag = true;
    else
        values.push_back({id, EAnimatorParameterType::Trigger, 0.f, true});
}

void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id)) v->flag = false;
}

// Asks the controller's declarations, not the values, so a parameter that exists only because a
// setter added it gives false.
bool Animator::HasParameter(std::string_view name) const {
    if (!controller) return false;
    for (const AnimatorParameter& p : controller->parameters)
        if (p.name == name) return true;
    return false;
}

// Setting the controller already in use changes nothing: state, time and parameters all stay.
void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
    if (newController == controller) return;
    if (current != nullptr) {
        const AnimatorState* leaving = current;
        // Cleared before the hooks run, so a hook that asks for the current state name gets the
        // empty one.
        current = nullptr;
        for (const auto& hook : leaving->hooks) hook->OnStateExit(*this, *leaving);
        OnStateExit.Invoke(leaving->name);
    }
    // Must come before Bind, which clears the pose driver.
    pose.Restore();
    // The state being left lives inside the old controller, which this assignment may free, so its
    // hooks and event have to be finished by now.
    controller = std::move(newController);
    Bind();
}

void Animator::Bind() {
    pose.Clear();
    values.clear();
    current = nullptr;
    stateTime = 0.f;
    // Recorded even when null, so that a missing controller also counts as bound.
    bound = controller.get();
    if (!controller) return;
    // Triggers start unset whatever their defaultBool says; only Bool parameters take it.
    for (const AnimatorParameter& p : controller->parameters)
        values.push_back(
            {StringToHash(p.name), p.type, p.defaultFloat, p.type == EAnimatorParameterType::Bool && p.defaultBool});
    // One track list per state, in the order of the states: ApplyPose picks a list by the state's
    // index.
    std::vector<const std::vector<AnimationTrack>*> lists;
    for (const AnimatorState& state : controller->states) lists.push_back(&state.tracks);
    pose.Bind(Object(), lists);
}

float Animator::CurrentStateLength(int) const {
    // Before its first update an animator is about to enter its entry state: that is its length.
    const AnimatorState* state = current ? current : EntryState();
    return state ? state->length : 0.f;
}

// Falls back to the first state when the named entry is unknown, so the result is null only
// without a controller or without states. Advance relies on this when it enters the result
// unchecked.
const AnimatorState* Animator::EntryState() const {
    if (!controller || controller->states.empty()) return nullptr;
    const AnimatorState* entry =
        controller->entryState.empty() ? &controller->states.front() : controller->FindState(controller->entryState);
    return entry ? entry : &controller->states.front();
}

const std::string& Animator::CurrentStateName(int) const { return current ? current->name : noState; }

// Not wrapped for loops: 5 seconds into a 2 second state gives 2.5. A state of length 0 stays at
// 0, so an exit time above 0 is not reached there.
float Animator::CurrentStateNormalizedTime(int) const {
    return current && current->length > 0.f ? stateTime / current->length : 0.f;
}

bool Animator::IsInState(std::string_view stateName) const { return current && current->name == stateName; }

// An unknown name is logged and leaves the current state running. Naming the current state
// restarts it, with its exit and enter hooks. The pose is applied at once instead of at the next
// update.
void Animator::Play(const std::string& stateName) {
    if (!controller) return;
    if (bound != controller.get()) Bind();
    const AnimatorState* state = controller->FindState(stateName);
    if (state == nullptr) {
        Log::Warning("Animator on '{}': no state '{}' in '{}'", Object().Name(), stateName, controller->name);
        return;
    }
    Enter(state);
    ApplyPose();
}

// Exit hooks still see the old state as current; enter hooks see the new one at time 0. On both
// sides the state's own hooks run before the animator's event.
void Animator::Enter(const AnimatorState* state) {
    if (current != nullptr) {
        const AnimatorState* leaving = current;
        for (const auto& hook : leaving->hooks) hook->OnStateExit(*this, *leaving);
        OnStateExit.Invoke(leaving->name);
    }
    current = state;
    stateTime = 0.f;
    for (const auto& hook : state->hooks) hook->OnStateEnter(*this, *state);
    OnStateEnter.Invoke(state->name);
}

// A parameter without a value reads as 0 and false, so IfNot holds for it, and so does Less with a
// threshold of 1.
bool Animator::Holds(const AnimatorCondition& c) const {
    const Value* v = Find(StringToHash(c.parameter));
    const float number = v ? v->number : 0.f;
    const bool flag = v && v->flag;
    switch (c.mode) {
        case EConditionMode::If:
            return flag;
        case EConditionMode::IfNot:
            return !flag;
        case EConditionMode::Greater:
            return number > c.threshold;
        case EConditionMode::Less:
            return number < c.threshold;
        case EConditionMode::Equals:
            return number == c.threshold;
        case EConditionMode::NotEqual:
            return number != c.threshold;
    }
    return false;
}

// List order is priority: the first transition that passes wins. One without conditions passes as
// soon as its exit time allows.
bool Animator::TryTransitions(const std::vector<AnimatorTransition>& list, float normalised) {
    for (const AnimatorTransition& t : list) {
        if (t.hasExitTime && normalised < t.exitTime) continue;
        bool all = true;
        for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
        if (!all) continue;
        const AnimatorState* target = controller->FindState(t.to);
        if (target == nullptr) {
            Log::Warning("Animator on '{}': transition to unknown state '{}'", Object().Name(), t.to);
            continue;
        }
        // Triggers are used up only once the target is known, so a transition to an unknown state
        // leaves them set. Clearing them before Enter keeps a trigger that a hook sets during the
        // change.
        for (const AnimatorCondition& c : t.conditions)
            if (Value* v = Find(StringToHash(c.parameter)); v && v->type == EAnimatorParameterType::Trigger)
                v->flag = false;
        Enter(target);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!controller || controller->states.empty()) return;
    if (bound != controller.get()) Bind();
    // The first step only enters the entry state; its dt is not counted, so the pose starts at
    // time 0.
    if (current == nullptr) {
        Enter(EntryState());
    } else {
        // The factors multiply: speed 2, state speed 0.5 and a parameter of 3 give rate 3, so a dt
        // of 0.1 adds 0.3 seconds. A speed parameter without a value gives 0 and holds the state
        // still.
        float rate = speed * current->speed;
        if (!current->speedParameter.empty()) rate *= GetFloat(current->speedParameter);
        stateTime += dt * rate;
        const float normalised = CurrentStateNormalizedTime();
        // The state's own list is tried only if no any-state transition fired, since the
        // normalised time belongs to the state that was current before.
        if (!TryTransitions(controller->anyStateTransitions, normalised))
            TryTransitions(current->transitions, normalised);
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    if (current == nullptr) return;
    const float normalised = CurrentStateNormalizedTime();
    // A loop keeps the fraction, so 2.25 becomes 0.25, and floor also turns -0.25 into 0.75 when
    // playing backwards. Other states hold their last pose from 1 on.
    const float t = current->loop ? normalised - std::floor(normalised) : Mathf::Clamp01(normalised);
    // The pointer difference is the state's index, valid because the current state points into
    // this controller's vector.
    pose.Apply(static_cast<std::size_t>(current - controller->states.data()), t);
}

}  // namespace moo
