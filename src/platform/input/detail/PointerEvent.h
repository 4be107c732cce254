#pragma once
// The queued form of every pointer event, whatever its source.

#include "platform/core/Math.h"

#include <cstdint>

namespace moo::detail {

enum class EPointerEventKind { Down, Move, Up };

struct PointerEvent {
    /// The mouse, a touch finger, or a scripted finger; each contact has its own id.
    std::int64_t contact = 0;
    EPointerEventKind kind = EPointerEventKind::Move;
    Vector2 screen;
};

inline constexpr std::int64_t MouseContact = -1;

void QueuePointerEvent(const PointerEvent& event);
/// A contact id no SDL finger uses, for a scripted finger.
std::int64_t NewScriptedContact();

}  // namespace moo::detail
