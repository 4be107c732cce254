/*
 * Turns SDL events and scripted pointer events into per-frame state and action notifications.
 * HandleSdlEvent converts events and queues them, pointer contacts in one queue and keys and
 * controllers in another. BeginFrame empties both: Apply and ApplyControl update the shared
 * InputState, then notify the registered actions through ActionDelivery. The queries therefore
 * change when BeginFrame runs, not when an event arrives. Time::BeginFrame has to run before it
 * for the events to carry the current frame's time.
 */
#include "platform/input/Input.h"

#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepads.h"
#include "platform/input/InputAction.h"
#include "platform/input/detail/PointerEvent.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace moo {
namespace {

struct Contact {
    std::int64_t id;
    Vector2 screen;
};

/// A key or controller control changed: a key or button pressed (1) or let go (0), an axis moved
/// (-1 to 1), or a controller gone (every control it held let go).
struct ControlEvent {
    enum class EKind { Key, Button, Axis, ControllerGone };
    EKind kind = EKind::Key;
    SDL_JoystickID controller = 0;
    int code = 0;
    float value = 0.f;
};

struct ControllerState {
    SDL_JoystickID id = 0;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
};

/// How far an axis is pushed before it counts; a stick at rest is seldom at 0.
constexpr float AxisDeadZone = 0.3f;

struct InputState {
    std::vector<detail::PointerEvent> queue;
    std::vector<ControlEvent> controlQueue;
    std::array<bool, SDL_NUM_SCANCODES> keys{};
    std::vector<ControllerState> controllers;
    /// Contacts down, in the order they went down; the first is the primary one.
    std::vector<Contact> down;
    Vector2 position;
    // Tells a pointer that has never been placed from one at (0, 0), so that a first event at the
    // origin is still reported.
    bool positionKnown = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    int tapCount = 0;
    double lastReleaseTime = -std::numeric_limits<double>::infinity();
    Vector2 lastTapPosition;
    // Raw pointers that are not owned. An enabled action is listed here and takes itself out in
    // Disable or in its destructor.
    std::vector<InputAction*> actions;
    Input::TouchMapping touchToScreen;
    // Counts up from the lowest 64-bit value, which keeps scripted ids far away from zero and the
    // small ids around it.
    std::int64_t nextScriptedContact = std::numeric_limits<std::int64_t>::min();
    bool warnedNoWindow = false;
};

InputState& State() {
    static InputState state;
    return state;
}

/// Snapshot as handles: a handler may disable or destroy any action while we deliver.
std::vector<Handle<InputAction>> ActionsOn(EInputControl control) {
    std::vector<Handle<InputAction>> out;
    for (InputAction* a : State().actions)
        if (a->Control() == control) out.emplace_back(a);
    return out;
}

Vector2 DefaultTouchToScreen(const SDL_TouchFingerEvent& finger) {
    int w = 0;
    int h = 0;
    // The lookup gives null for an unknown window, which leaves the size at 0 x 0 and leads to the
    // fallback below. The warning is logged once per process, as Reset does not clear its flag.
    if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) {
        if (!State().warnedNoWindow) {
            Log::Warning(
                "Input: a finger touched no known window and no touch mapping is set; "
                "finger positions stay normalised");
            State().warnedNoWindow = true;
        }
        return {finger.x, finger.y};
    }
    // In a window 1280 wide and 720 high, a finger at (0.5, 0.25) lands on (640, 180).
    return {finger.x * static_cast<float>(w), finger.y * static_cast<float>(h)};
}

// The iterator holds until the list of contacts next grows or shrinks; Apply must not use it after
// its own push_back or erase.
std::vector<Contact>::iterator FindContact(std::int64_t id) {
    auto& down = State().down;
    return std::find_if(down.begin(), down.end(), [id](const Contact& c) { return c.id == id; });
}

}  // namespace

namespace detail {

/// The one way in for notifications, kept out of the action's public face.
struct ActionDelivery {
    static void Position(InputAction& action, Vector2 screen, double now) { action.DeliverPosition(screen, now); }
    static void Press(InputAction& action, bool isDown, double now) { action.DeliverPress(isDown, now); }
    static void Reading(InputAction& action, float reading, double now) { action.DeliverReading(reading, now); }
};

void QueuePointerEvent(const PointerEvent& event) { State().queue.push_back(event); }

std::int64_t NewScriptedContact() { return State().nextScriptedContact++; }

}  // namespace detail

namespace {

// Stores the position before notifying, so a handler that asks PointerPosition gets the new one.
// An unchanged position notifies nobody. The handle and Enabled are tested for each action just
// before delivery, because an earlier handler in the same round may have destroyed or disabled it.
void MovePointer(Vector2 screen, double now) {
    InputState& s = State();
    if (s.positionKnown && s.position == screen) return;
    s.position = screen;
    s.positionKnown = true;
    for (const auto& action : ActionsOn(EInputControl::PointerPosition))
        if (action && action->Enabled()) detail::ActionDelivery::Position(*action, screen, now);
}

void NotifyPress(bool isDown, double now) {
    for (const auto& action : ActionsOn(EInputControl::PointerPress))
        if (action && action->Enabled()) detail::ActionDelivery::Press(*action, isDown, now);
}

// Runs on the press, and measures the pause from the last release. After a release at 10.0 s, a
// press at 10.25 s and 12 pixels away raises the count from 1 to 2; a press at 10.4 s starts again
// at 1. Distance is taken from the previous tap, not the first, so a series may drift across the
// screen.
void CountTap(Vector2 screen, double now) {
    InputState& s = State();
    const bool quick = now - s.lastReleaseTime <= Input::TapInterval;
    const bool near = Vector2::Distance(screen, s.lastTapPosition) <= Input::TapDistance;
    s.tapCount = (s.tapCount > 0 && quick && near) ? s.tapCount + 1 : 1;
    s.lastTapPosition = screen;
}

// Applies one pointer event. Press and release notifications follow the first contact going down
// and the last one coming up; contacts that come and go in between change the touch count and at
// most the position.
void Apply(const detail::PointerEvent& event, double now) {
    InputState& s = State();
    auto contact = FindContact(event.contact);
    switch (event.kind) {
        case detail::EPointerEventKind::Down: {
            if (contact != s.down.end()) {
                // A repeated press of a contact already down is only a move.
                Apply({event.contact, detail::EPointerEventKind::Move, event.screen}, now);
                return;
            }
            const bool first = s.down.empty();
            s.down.push_back({event.contact, event.screen});
            if (!first) return;  // extra fingers count as touches; the primary one leads
            CountTap(event.screen, now);
            // The position goes out before the press, so press handlers find the pointer already
            // at the place touched.
            MovePointer(event.screen, now);
            s.pressedThisFrame = true;
            NotifyPress(true, now);
            return;
        }
        case detail::EPointerEventKind::Move:
            if (contact != s.down.end()) {
                // Moves of the other contacts are stored without a notification; the stored place
                // is needed if that contact becomes the primary one.
                contact->screen = event.screen;
                if (contact == s.down.begin()) MovePointer(event.screen, now);
            } else if (s.down.empty()) {
                MovePointer(event.screen, now);  // hovering cursor
            }
            return;
        case detail::EPointerEventKind::Up: {
            if (contact == s.down.end()) return;
            // Has to be worked out before the erase, which invalidates the iterator.
            const bool wasPrimary = contact == s.down.begin();
            s.down.erase(contact);
            if (!s.down.empty()) {
                // The oldest contact left takes over. With A down at (100, 100) and then B at
                // (300, 200), lifting A moves the pointer to (300, 200) and reports no release,
                // since B still holds the press.
                if (wasPrimary) MovePointer(s.down.front().screen, now);
                return;
            }
            // The final position is delivered first, so release handlers see where the contact was
            // lifted.
            MovePointer(event.screen, now);
            s.releasedThisFrame = true;
            s.lastReleaseTime = now;
            NotifyPress(false, now);
            return;
        }
    }
}

// Adds an entry, with everything at rest, on the first event from a controller. The reference is
// good only until the list changes, so use it at once and do not keep it.
ControllerState& Controller(SDL_JoystickID id) {
    auto& all = State().controllers;
    const auto found = std::find_if(all.begin(), all.end(), [id](const ControllerState& c) { return c.id == id; });
    if (found != all.end()) return *found;
    all.push_back({id, {}, {}});
    return all.back();
}

// Reads one half of an axis as 0 to 1, the half being picked by the sign of direction. What lies
// beyond the dead zone is stretched so the reading starts from 0 instead of jumping to 0.3: raw
// 0.65 with direction 1 gives 0.35 / 0.7 = 0.5, and with direction -1 gives 0.
float AxisReading(float raw, float direction) {
    const float along = std::max(0.f, raw * direction);
    return along <= AxisDeadZone ? 0.f : std::min(1.f, (along - AxisDeadZone) / (1.f - AxisDeadZone));
}

// Works from stored state, not from the event being applied. Controllers are not told apart: a
// button counts if any of them holds it, and an axis takes the strongest push among them. A code
// out of range reads 0, which matters because bindings are not checked when they are added.
float Reading(const InputBinding& binding) {
    const InputState& s = State();
    switch (binding.source) {
        case EBindingSource::Key:
            return binding.code >= 0 && binding.code < SDL_NUM_SCANCODES &&
                           s.keys[static_cast<std::size_t>(binding.code)]
                       ? 1.f
                       : 0.f;
        case EBindingSource::ControllerButton:
            if (binding.code < 0 || binding.code >= SDL_CONTROLLER_BUTTON_MAX) return 0.f;
            for (const ControllerState& c : s.controllers)
                if (c.buttons[static_cast<std::size_t>(binding.code)]) return 1.f;
            return 0.f;
        case EBindingSource::ControllerAxis: {
            if (binding.code < 0 || binding.code >= SDL_CONTROLLER_AXIS_MAX) return 0.f;
            float most = 0.f;
            for (const ControllerState& c : s.controllers)
                most = std::max(most, AxisReading(c.axes[static_cast<std::size_t>(binding.code)], binding.direction));
            return most;
        }
    }
    return 0.f;
}

// Updates the stored state first, then works out every enabled Bindings action afresh, whichever
// control changed. InputAction drops readings that change nothing, so unaffected actions stay
// quiet.
void ApplyControl(const ControlEvent& event, double now) {
    InputState& s = State();
    switch (event.kind) {
        case ControlEvent::EKind::Key:
            // The code is used as an index without a check here; QueueControlEvent has already
            // dropped keys, buttons and axes out of range.
            s.keys[static_cast<std::size_t>(event.code)] = event.value >= 0.5f;
            break;
        case ControlEvent::EKind::Button:
            Controller(event.controller).buttons[static_cast<std::size_t>(event.code)] = event.value >= 0.5f;
            break;
        case ControlEvent::EKind::Axis:
            Controller(event.controller).axes[static_cast<std::size_t>(event.code)] = event.value;
            break;
        case ControlEvent::EKind::ControllerGone:
            // With its entry gone, whatever the controller held reads as 0, and the pass below
            // reports the resulting releases.
            std::erase_if(s.controllers, [&event](const ControllerState& c) { return c.id == event.controller; });
            break;
    }
    for (const auto& action : ActionsOn(EInputControl::Bindings)) {
        if (!action || !action->Enabled()) continue;
        // Opposite bindings cancel out: keys with scales 1 and -1 held together give 0. Two held
        // bindings of scale 1 sum to 2 and are clamped to 1.
        float sum = 0.f;
        for (const InputBinding& binding : action->Bindings()) sum += Reading(binding) * binding.scale;
        detail::ActionDelivery::Reading(*action, std::clamp(sum, -1.f, 1.f), now);
    }
}

/// Queues the key and controller events; false for any other event.
bool QueueControlEvent(const SDL_Event& event) {
    auto& queue = State().controlQueue;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key's repeats change nothing.
            if (event.key.repeat != 0 || event.key.keysym.scancode < 0 ||
                event.key.keysym.scancode >= SDL_NUM_SCANCODES)
                return true;
            queue.push_back(
                {ControlEvent::EKind::Key, 0, event.key.keysym.scancode, event.type == SDL_KEYDOWN ? 1.f : 0.f});
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return true;
            queue.push_back({ControlEvent::EKind::Button, event.cbutton.which, event.cbutton.button,
                             event.type == SDL_CONTROLLERBUTTONDOWN ? 1.f : 0.f});
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
            // SDL's axis range is -32768 to 32767, so the lowest value divides to slightly below
            // -1 and needs the clamp.
            queue.push_back({ControlEvent::EKind::Axis, event.caxis.which, event.caxis.axis,
                             std::clamp(static_cast<float>(event.caxis.value) / 32767.f, -1.f, 1.f)});
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            Gamepads::HandleSdlEvent(event);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Gamepads::HandleSdlEvent(event);
            // The handle is closed at once, but the state goes through the queue, so presses
            // queued earlier are applied before the controller's controls are let go.
            queue.push_back({ControlEvent::EKind::ControllerGone, event.cdevice.which, 0, 0.f});
            return true;
        default:
            return false;
    }
}

}  // namespace

void Input::HandleSdlEvent(const SDL_Event& event) {
    if (QueueControlEvent(event)) return;
    using detail::EPointerEventKind;
    using detail::MouseContact;
    constexpr Uint32 touchMouse = SDL_TOUCH_MOUSEID;
    constexpr SDL_TouchID mouseTouch = SDL_MOUSE_TOUCHID;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events SDL makes up from touches would count each finger twice.
            if (event.button.which == touchMouse || event.button.button != SDL_BUTTON_LEFT) return;
            detail::QueuePointerEvent(
                {MouseContact, event.type == SDL_MOUSEBUTTONDOWN ? EPointerEventKind::Down : EPointerEventKind::Up,
                 Vector2(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == touchMouse) return;
            detail::QueuePointerEvent(
                {MouseContact, EPointerEventKind::Move,
                 Vector2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Likewise the touches SDL makes up from the mouse.
            if (event.tfinger.touchId == mouseTouch) return;
            // The position is converted on arrival; setting another mapping later does not alter
            // events already queued.
            const Vector2 screen = State().touchToScreen ? State().touchToScreen(event.tfinger.x, event.tfinger.y)
                                                         : DefaultTouchToScreen(event.tfinger);
            const EPointerEventKind kind = event.type == SDL_FINGERDOWN ? EPointerEventKind::Down
                                           : event.type == SDL_FINGERUP ? EPointerEventKind::Up
                                                                        : EPointerEventKind::Move;
            detail::QueuePointerEvent({event.tfinger.fingerId, kind, screen});
            return;
        }
        default:
            return;
    }
}

void Input::SetTouchToScreen(TouchMapping mapping) { State().touchToScreen = std::move(mapping); }

void Input::BeginFrame() {
    InputState& s = State();
    // Cleared here and set while events are applied, so both flags hold until the next call. Both
    // can be true in one frame when a tap begins and ends within it.
    s.pressedThisFrame = false;
    s.releasedThisFrame = false;
    // All events of the frame share this time, so a release and a new press in the same frame are
    // 0 s apart for CountTap.
    const double now = Time::RealTime();
    // Events queued by handlers meanwhile wait for the next frame.
    std::vector<detail::PointerEvent> events;
    // Swapping also keeps the loop valid, since a handler that queues an event adds to the emptied
    // queue and not to the one being walked. Pointer events are applied before key and controller
    // events, whatever their order of arrival between the two queues.
    events.swap(s.queue);
    for (const auto& event : events) Apply(event, now);
    std::vector<ControlEvent> controls;
    controls.swap(s.controlQueue);
    for (const auto& event : controls) ApplyControl(event, now);
}

Vector2 Input::PointerPosition() { return State().position; }
bool Input::PointerDown() { return !State().down.empty(); }
bool Input::PressedThisFrame() { return State().pressedThisFrame; }
bool Input::ReleasedThisFrame() { return State().releasedThisFrame; }
int Input::TouchCount() { return static_cast<int>(State().down.size()); }
int Input::TapCount() { return State().tapCount; }
bool Input::KeyHeld(int scancode) {
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES && State().keys[static_cast<std::size_t>(scancode)];
}

// Notifies no action and leaves the registered ones in place. The counter for scripted contacts
// runs on too, so ids are not handed out twice.
void Input::Reset() {
    InputState& s = State();
    s.queue.clear();
    s.controlQueue.clear();
    s.keys.fill(false);
    // Forgets the readings only; the controllers themselves stay open in Gamepads and get a new
    // entry with their next event.
    s.controllers.clear();
    s.down.clear();
    s.position = {};
    s.positionKnown = false;
    s.pressedThisFrame = false;
    s.releasedThisFrame = false;
    s.tapCount = 0;
    s.lastReleaseTime = -std::numeric_limits<double>::infinity();
    s.lastTapPosition = {};
}

// An action already listed is not added again, as it would then be notified twice for each event.
void Input::Register(InputAction& action) {
    auto& actions = State().actions;
    if (std::find(actions.begin(), actions.end(), &action) == actions.end()) actions.push_back(&action);
}

void Input::Unregister(InputAction& action) { std::erase(State().actions, &action); }

}  // namespace moo
