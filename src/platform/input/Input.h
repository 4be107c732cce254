#pragma once
// Process-wide input state: the pointer, fed by SDL mouse and touch events and by scripted fingers,
// and the keys and game controllers that Bindings actions read. Events are queued as they arrive;
// BeginFrame (once per frame, before the per-frame hooks) applies them in order, updates the queries
// below and notifies the enabled actions: a key pressed and let go within one frame still reports
// its press and its release. The left mouse button stands in for one finger.

#include "platform/core/Math.h"

#include <functional>

union SDL_Event;

namespace moo {

class InputAction;

class Input {
public:
    using TouchMapping = std::function<Vector2(float nx, float ny)>;

    /// Queues a mouse, finger, key or game controller event; a controller plugged in or out is
    /// opened or closed (Gamepads). Other events are ignored.
    static void HandleSdlEvent(const SDL_Event& event);
    /// Maps SDL's normalised finger coordinates to screen pixels of the logical output.
    /// Until it is set, they are scaled by the size of the window the finger touched.
    static void SetTouchToScreen(TouchMapping mapping);

    /// Applies the queued events: called by the app loop once per frame, on the game thread.
    static void BeginFrame();

    /// Screen pixels of the logical output, y down, origin top-left: the cursor or the primary touch.
    static Vector2 PointerPosition();
    /// The mouse button or a finger is down.
    static bool PointerDown();
    static bool PressedThisFrame();
    static bool ReleasedThisFrame();
    /// Fingers on the screen (the held mouse button counts as one).
    static int TouchCount();
    /// Quick successive taps of the primary touch at about the same place (1 for a lone tap).
    static int TapCount();

    /// Longest real-time pause between a release and the next press that still counts as the same tap series.
    static constexpr double TapInterval = 0.3;
    /// Farthest a tap may land from the previous one in the series, in screen pixels.
    static constexpr float TapDistance = 40.f;

    /// The key (an SDL_Scancode) is held down.
    static bool KeyHeld(int scancode);

    /// Drops queued events, pointer, key and controller state, keeps the touch mapping (tests, before a run).
    static void Reset();

private:
    friend class InputAction;
    static void Register(InputAction& action);
    static void Unregister(InputAction& action);
};

}  // namespace moo
