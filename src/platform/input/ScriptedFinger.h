#pragma once
// A finger driven by code (tests, the autoplay bot). Its presses, moves and releases are queued
// and delivered by Input::BeginFrame exactly like SDL touch events, in screen pixels.

#include "platform/core/Math.h"

#include <cstdint>

namespace moo {

class ScriptedFinger {
public:
    ScriptedFinger();
    ScriptedFinger(const ScriptedFinger&) = delete;
    ScriptedFinger& operator=(const ScriptedFinger&) = delete;
    /// A finger still down is lifted.
    ~ScriptedFinger();

    /// Puts the finger down; pressing while already down only moves it.
    void Press(Vector2 screen);
    /// Moves the finger (down or hovering; a hover moves only the pointer position).
    void MoveTo(Vector2 screen);
    void Release();
    /// Press and release at one point, both delivered in the next frame.
    void Tap(Vector2 screen);
    bool IsDown() const { return down; }

private:
    std::int64_t id;
    Vector2 position;
    bool down = false;
};

}  // namespace moo
