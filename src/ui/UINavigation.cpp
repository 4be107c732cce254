/*
 * Turns button actions into phase changes or into commands for the scene's UI event system. Start
 * and OnDestroy both go through Subscribe, which attaches or detaches the whole set of handlers.
 * Each handler except the fullscreen one looks at the game phase at the moment of the press.
 * During Gameplay only the pause and fullscreen actions have an effect here. The manager and the
 * event system are looked up again for each use, so no pointer to them is held between presses.
 */
#include "ui/UINavigation.h"

#include "core/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/WindowPlacement.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UIEventSystem.h"
#include "player/InputManager.h"

namespace moo {
namespace {

// With no GameManager the phase counts as MainMenu, so InPlay is false and presses go to the event
// system.
EGameState Phase() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentPhase() : EGameState::MainMenu;
}

void ChangePhase(EGameState phase) {
    if (GameManager* manager = GameManager::Instance()) manager->ChangeState(phase);
}

}  // namespace

void UINavigation::Start() { Subscribe(true); }

void UINavigation::OnDestroy() { Subscribe(false); }

// A repeated call with the same value does nothing, so a handler is not attached twice. Without an
// InputManager the flag is left untouched, so it still tells whether the handlers were attached.
void UINavigation::Subscribe(bool on) {
    InputManager* input = InputManager::Instance();
    if (input == nullptr || on == subscribed) return;
    subscribed = on;
    ButtonControls& b = input->Buttons();
    // One table serves both directions, so an action listed here is attached and detached with the
    // same handler.
    const std::pair<InputAction*, void (UINavigation::*)(const InputAction::CallbackContext&)> handlers[] = {
        {&b.Pause(), &UINavigation::OnPause},           {&b.Cancel(), &UINavigation::OnCancel},
        {&b.Submit(), &UINavigation::OnSubmit},         {&b.NextFocus(), &UINavigation::OnNextFocus},
        {&b.FocusUp(), &UINavigation::OnFocusUp},       {&b.FocusDown(), &UINavigation::OnFocusDown},
        {&b.FocusLeft(), &UINavigation::OnFocusLeft},   {&b.FocusRight(), &UINavigation::OnFocusRight},
        {&b.Fullscreen(), &UINavigation::OnFullscreen},
    };
    for (const auto& [action, handler] : handlers) {
        if (on)
            action->started.Add(this, handler);
        else
            action->started.Remove(this, handler);
    }
}

bool UINavigation::InPlay() const { return Phase() == EGameState::Gameplay; }

UIEventSystem* UINavigation::Events() const { return GetScene().FindFacility<UIEventSystem>(); }

void UINavigation::OnPause(const InputAction::CallbackContext&) {
    const EGameState phase = Phase();
    // The same press pauses from Gameplay, resumes from Pause and cancels in the event system from
    // any other phase.
    if (phase == EGameState::Gameplay) {
        ChangePhase(EGameState::Pause);
    } else if (phase == EGameState::Pause) {
        ChangePhase(EGameState::Gameplay);
    } else if (!InPlay()) {
        if (UIEventSystem* events = Events()) events->Cancel();
    }
}

void UINavigation::OnCancel(const InputAction::CallbackContext&) {
    // Pause is dealt with before the event system is reached, so here the press resumes play
    // instead of cancelling. Unlike OnPause, the action is ignored during Gameplay.
    if (Phase() == EGameState::Pause) {
        ChangePhase(EGameState::Gameplay);
        return;
    }
    if (InPlay()) return;
    if (UIEventSystem* events = Events()) events->Cancel();
}

void UINavigation::OnSubmit(const InputAction::CallbackContext&) {
    if (InPlay()) return;
    UIEventSystem* events = Events();
    // The first press shows where the focus is.
    if (events && !events->SubmitFocused()) events->MoveFocus(EFocusMove::Next);
}

void UINavigation::OnNextFocus(const InputAction::CallbackContext&) {
    if (InPlay()) return;
    // Either Shift key reverses the direction; its state is polled when the handler runs.
    const bool back = Input::KeyHeld(SDL_SCANCODE_LSHIFT) || Input::KeyHeld(SDL_SCANCODE_RSHIFT);
    if (UIEventSystem* events = Events()) events->MoveFocus(back ? EFocusMove::Previous : EFocusMove::Next);
}

// The four direction handlers differ only in the move they pass on. Each drops the press during
// Gameplay or when the scene has no event system.
void UINavigation::OnFocusUp(const InputAction::CallbackContext&) {
    if (UIEventSystem* events = Events(); events && !InPlay()) events->MoveFocus(EFocusMove::Up);
}

void UINavigation::OnFocusDown(const InputAction::CallbackContext&) {
    if (UIEventSystem* events = Events(); events && !InPlay()) events->MoveFocus(EFocusMove::Down);
}

void UINavigation::OnFocusLeft(const InputAction::CallbackContext&) {
    if (UIEventSystem* events = Events(); events && !InPlay()) events->MoveFocus(EFocusMove::Left);
}

void UINavigation::OnFocusRight(const InputAction::CallbackContext&) {
    if (UIEventSystem* events = Events(); events && !InPlay()) events->MoveFocus(EFocusMove::Right);
}

void UINavigation::OnFullscreen(const InputAction::CallbackContext&) {
    // Any nonzero stored value becomes 0, and 0 becomes 1. There is no phase test, so this also
    // works during Gameplay; the handler itself writes only the setting.
    StoredSettings::SetInt(WindowPlacement::FullscreenKey,
                           StoredSettings::GetInt(WindowPlacement::FullscreenKey) ? 0 : 1);
}

}  // namespace moo
