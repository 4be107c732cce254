/*
 * Merges mouse, finger and scripted events into one pointer with position, press and tap state.
 * HandleSdlEvent converts and queues SDL events; BeginFrame takes the queue and feeds it to Apply,
 * which updates the contact list and notifies actions through MovePointer and NotifyPress. The
 * list decides what is reported: its front contact leads the position, a press is reported when it
 * stops being empty and a release when it becomes empty again. All of this shares one static state
 * without locking, so calls must not overlap between threads.
 */
#include "platform/input/Input.h"

#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputAction.h"
#include "platform/input/detail/PointerEvent.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace moo {
namespace {

struct Contact {
    std::int64_t id;
    Vector2 screen;
};

struct InputState {
    std::vector<detail::PointerEvent> queue;
    /// Contacts down, in the order they went down; the first is the primary one.
    std::vector<Contact> down;
    Vector2 position;
    // Without this flag, a first move to (0, 0) would equal the initial position and go
    // unreported.
    bool positionKnown = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    int tapCount = 0;
    // Minus infinity makes the pause before the first press infinite, so that press cannot count
    // as quick.
    double lastReleaseTime = -std::numeric_limits<double>::infinity();
    Vector2 lastTapPosition;
    // Not owned: an action adds itself when enabled and removes itself when disabled or destroyed.
    std::vector<InputAction*> actions;
    Input::TouchMapping touchToScreen;
    // Only counts up, and Reset leaves it alone, so a scripted id is not handed out again after a
    // reset.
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

// A finger at (0.5, 0.25) in an 800 by 600 window lands at (400, 150). Without a usable window
// size the normalised values pass through; the warning appears once per process, as Reset does not
// clear its flag.
Vector2 DefaultTouchToScreen(const SDL_TouchFingerEvent& finger) {
    int w = 0;
    int h = 0;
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
    return {finger.x * static_cast<float>(w), finger.y * static_cast<float>(h)};
}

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
};

void QueuePointerEvent(const PointerEvent& event) { State().queue.push_back(event); }

std::int64_t NewScriptedContact() { return State().nextScriptedContact++; }

}  // namespace detail

namespace {

void MovePointer(Vector2 screen, double now) {
    InputState& s = State();
    // An unchanged position is dropped here, so position actions hear only of real changes.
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

// Counts a press into the current tap series or starts a new one at 1. Three quick presses 10
// pixels apart give 1, 2, 3; a fourth coming 0.5 s after the last release gives 1 again. Distance
// is measured from the previous tap, not the first, so a series may wander across the screen.
void CountTap(Vector2 screen, double now) {
    InputState& s = State();
    const bool quick = now - s.lastReleaseTime <= Input::TapInterval;
    const bool near = Vector2::Distance(screen, s.lastTapPosition) <= Input::TapDistance;
    s.tapCount = (s.tapCount > 0 && quick && near) ? s.tapCount + 1 : 1;
    s.lastTapPosition = screen;
}

void Apply(const detail::PointerEvent& event, double now) {
    InputState& s = State();
    // Adding or erasing a contact invalidates this iterator, so the branches below finish with it
    // before they change the list or notify anyone.
    auto contact = FindContact(event.contact);
    switch (event.kind) {
        case detail::EPointerEventKind::Down: {
            if (contact != s.down.end()) {
                // A repeated press of a contact already down is only a move.
                Apply({event.contact, detail::EPointerEventKind::Move, event.screen}, now);
                return;
            }
            const bool first = s.down.empty();
            // Listed before the notifications, so a handler that asks PointerDown or TouchCount
            // already sees this contact.
            s.down.push_back({event.contact, event.screen});
            if (!first) return;  // extra fingers count as touches; the primary one leads
            CountTap(event.screen, now);
            // Position goes out before the press, so a press handler that reads the pointer gets
            // the place of this press, not the previous one.
            MovePointer(event.screen, now);
            s.pressedThisFrame = true;
            NotifyPress(true, now);
            return;
        }
        case detail::EPointerEventKind::Move:
            if (contact != s.down.end()) {
                contact->screen = event.screen;
                // Other contacts only store their place, which is needed if the lead later passes
                // to them.
                if (contact == s.down.begin()) MovePointer(event.screen, now);
            } else if (s.down.empty()) {
                MovePointer(event.screen, now);  // hovering cursor
            }
            return;
        case detail::EPointerEventKind::Up: {
            // An up for an unlisted contact, such as one dropped by Reset while held, has nothing
            // to release.
            if (contact == s.down.end()) return;
            const bool wasPrimary = contact == s.down.begin();
            s.down.erase(contact);
            if (!s.down.empty()) {
                // The oldest remaining contact takes the lead: with A and B down, lifting A moves
                // the pointer to B's last place, and no release is reported until B lifts too.
                if (wasPrimary) MovePointer(s.down.front().screen, now);
                return;
            }
            // The last contact is gone: the pointer settles where it lifted before the release is
            // reported.
            MovePointer(event.screen, now);
            s.releasedThisFrame = true;
            s.lastReleaseTime = now;
            NotifyPress(false, now);
            return;
        }
    }
}

}  // namespace

void Input::HandleSdlEvent(const SDL_Event& event) {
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
            // Mapped on arrival, so a mapping set later does not alter events already queued.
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

// Time::BeginFrame should run first in the frame, because the real time read here stamps this
// frame's taps and notifications.
void Input::BeginFrame() {
    InputState& s = State();
    // Both flags cover one frame. A press and release applied in the same frame leave both set
    // while PointerDown is already false.
    s.pressedThisFrame = false;
    s.releasedThisFrame = false;
    // Events applied together share this time, so a release and a press in one frame are 0 s apart
    // and pass the tap interval.
    const double now = Time::RealTime();
    // Events queued by handlers meanwhile wait for the next frame.
    std::vector<detail::PointerEvent> events;
    events.swap(s.queue);
    for (const auto& event : events) Apply(event, now);
}

Vector2 Input::PointerPosition() { return State().position; }
bool Input::PointerDown() { return !State().down.empty(); }
bool Input::PressedThisFrame() { return State().pressedThisFrame; }
bool Input::ReleasedThisFrame() { return State().releasedThisFrame; }
int Input::TouchCount() { return static_cast<int>(State().down.size()); }
int Input::TapCount() { return State().tapCount; }

// Registered actions and the scripted contact counter survive as well, and no action is notified.
void Input::Reset() {
    InputState& s = State();
    s.queue.clear();
    s.down.clear();
    s.position = {};
    s.positionKnown = false;
    s.pressedThisFrame = false;
    s.releasedThisFrame = false;
    s.tapCount = 0;
    s.lastReleaseTime = -std::numeric_limits<double>::infinity();
    s.lastTapPosition = {};
}

void Input::Register(InputAction& action) {
    auto& actions = State().actions;
    // The search keeps an action from being listed twice, which would deliver each event to it
    // twice.
    if (std::find(actions.begin(), actions.end(), &action) == actions.end()) actions.push_back(&action);
}

// May run during a delivery, because the notifying loops walk a snapshot and not this list.
void Input::Unregister(InputAction& action) { std::erase(State().actions, &action); }

}  // namespace moo
