/*
 * Turns scripted presses, moves and releases into queued pointer events under one contact id taken
 * at construction; the down flag picks the event kind and keeps a second Release from queuing
 * anything.
 */
#include "platform/input/ScriptedFinger.h"

#include "platform/input/detail/PointerEvent.h"

namespace moo {

using detail::EPointerEventKind;

ScriptedFinger::ScriptedFinger() : id(detail::NewScriptedContact()) {}

ScriptedFinger::~ScriptedFinger() {
    if (down) Release();
}

void ScriptedFinger::Press(Vector2 screen) {
    position = screen;
    detail::QueuePointerEvent({id, down ? EPointerEventKind::Move : EPointerEventKind::Down, screen});
    down = true;
}

void ScriptedFinger::MoveTo(Vector2 screen) {
    position = screen;
    detail::QueuePointerEvent({id, EPointerEventKind::Move, screen});
}

void ScriptedFinger::Release() {
    if (!down) return;
    down = false;
    // Lifts at the last point given to Press or MoveTo.
    detail::QueuePointerEvent({id, EPointerEventKind::Up, position});
}

void ScriptedFinger::Tap(Vector2 screen) {
    Press(screen);
    Release();
}

}  // namespace moo
