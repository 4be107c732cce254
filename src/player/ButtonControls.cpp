/*
 * Builds the set of keyboard and controller actions once, at construction, each from a list of
 * bindings that can all drive it. The members are pointers to actions held by the map, so they are
 * valid only as long as the map is, and enabling or disabling the map covers them together.
 */
#include "player/ButtonControls.h"

namespace moo {
namespace {

// The constructor keeps the address of the action returned here, so adding later actions must not
// move the earlier ones.
InputAction& AddButton(InputActionSet& map, const char* name, std::vector<InputBinding> bindings) {
    return map.AddAction({name, EInputActionType::Button, EInputControl::Bindings, std::move(bindings)});
}

/// A menu direction: its arrow key, the d-pad and the left stick that way.
InputAction& AddDirection(InputActionSet& map, const char* name, SDL_Scancode key, SDL_GameControllerButton pad,
                          SDL_GameControllerAxis axis, float direction) {
    // The direction applies to the stick alone, since a key or pad button already stands for one
    // way. SDL's vertical stick axis is negative upwards, which is why FocusUp passes -1 and
    // FocusDown 1.
    return AddButton(map, name,
                     {InputBinding::Key(key), InputBinding::Button(pad), InputBinding::Axis(axis, direction)});
}

}  // namespace

// The map must stay declared before the action pointers, because members are initialised in
// declaration order and each pointer is filled by adding to the map. Move is the one Value action:
// its leftward bindings carry -1, and the stick is bound once for each direction. Some inputs
// serve two actions, such as the left arrow in Move and FocusLeft, so code that reads them has to
// decide which one applies.
ButtonControls::ButtonControls()
    : map(AssetName),
      move(&map.AddAction({"Move",
                           EInputActionType::Value,
                           EInputControl::Bindings,
                           {InputBinding::Key(SDL_SCANCODE_LEFT, -1.f), InputBinding::Key(SDL_SCANCODE_A, -1.f),
                            InputBinding::Key(SDL_SCANCODE_RIGHT), InputBinding::Key(SDL_SCANCODE_D),
                            InputBinding::Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1.f),
                            InputBinding::Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                            InputBinding::Axis(SDL_CONTROLLER_AXIS_LEFTX, -1.f, -1.f),
                            InputBinding::Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.f)}})),
      pause(&AddButton(map, "Pause",
                       {InputBinding::Key(SDL_SCANCODE_ESCAPE), InputBinding::Key(SDL_SCANCODE_P),
                        InputBinding::Button(SDL_CONTROLLER_BUTTON_START)})),
      submit(&AddButton(map, "Submit",
                        {InputBinding::Key(SDL_SCANCODE_RETURN), InputBinding::Key(SDL_SCANCODE_KP_ENTER),
                         InputBinding::Key(SDL_SCANCODE_SPACE), InputBinding::Button(SDL_CONTROLLER_BUTTON_A)})),
      cancel(&AddButton(map, "Cancel",
                        {InputBinding::Key(SDL_SCANCODE_BACKSPACE), InputBinding::Button(SDL_CONTROLLER_BUTTON_B)})),
      nextFocus(&AddButton(map, "NextFocus", {InputBinding::Key(SDL_SCANCODE_TAB)})),
      focusUp(&AddDirection(map, "FocusUp", SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_LEFTY,
                            -1.f)),
      focusDown(&AddDirection(map, "FocusDown", SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                              SDL_CONTROLLER_AXIS_LEFTY, 1.f)),
      focusLeft(&AddDirection(map, "FocusLeft", SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                              SDL_CONTROLLER_AXIS_LEFTX, -1.f)),
      focusRight(&AddDirection(map, "FocusRight", SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                               SDL_CONTROLLER_AXIS_LEFTX, 1.f)),
      fullscreen(&AddButton(map, "Fullscreen", {InputBinding::Key(SDL_SCANCODE_F11)})) {}

}  // namespace moo
