#pragma once
// What a key or game controller action reads: a key (by its place on the keyboard, so that A/D sit
// where they do on every layout), a controller button, or one direction of a controller axis. A
// binding reads 0 to 1 (an axis past its dead zone, scaled from there); `scale` turns it into the
// action's value, -1 for a "left" of a movement axis.

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

namespace moo {

enum class EBindingSource { Key, ControllerButton, ControllerAxis };

struct InputBinding {
    EBindingSource source = EBindingSource::Key;
    /// An SDL_Scancode, SDL_GameControllerButton or SDL_GameControllerAxis.
    int code = 0;
    /// The axis direction it reads (+1 or -1); ignored by keys and buttons.
    float direction = 1.f;
    /// What a full reading adds to the action's value.
    float scale = 1.f;

    static InputBinding Key(SDL_Scancode key, float scale = 1.f) { return {EBindingSource::Key, key, 1.f, scale}; }
    static InputBinding Button(SDL_GameControllerButton button, float scale = 1.f) {
        return {EBindingSource::ControllerButton, button, 1.f, scale};
    }
    static InputBinding Axis(SDL_GameControllerAxis axis, float direction, float scale = 1.f) {
        return {EBindingSource::ControllerAxis, axis, direction, scale};
    }
};

}  // namespace moo
