/*
 * Builds a timeline by giving each tween or callback a start time on the sequence's core.
 * Appending uses the cursor, joining uses the start of the last item, and inserting uses the
 * caller's time; Place and PlaceCallback then check the item and record it. An interval records no
 * item and only moves the cursor.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"
#include "platform/tween/detail/TweenCore.h"

#include <algorithm>

namespace moo {

void Sequence::Place(double start, const TweenRef& tween) {
    detail::TweenCore* self = Settable("adding to a sequence");
    const auto child = tween.core.lock();
    if (self == nullptr) return;
    if (!child || child->generation != tween.generation || child->killed) {
        Log::Warning("Tween: a finished or killed tween cannot join a sequence");
        return;
    }
    if (child.get() == self || child->parent != nullptr || child->started || child->manager != self->manager) {
        Log::Warning("Tween: only a fresh tween of the same scene, not yet in a sequence, can join one");
        return;
    }
    if (self->started) {
        Log::Warning("Tween: a sequence that has started takes no more tweens");
        return;
    }
    // The cut to one loop must come before FullDuration is asked, since the cursor and duration
    // need a finite end.
    if (child->Infinite()) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        child->loops = 1;
    }
    child->parent = self;
    self->lastItemStart = start;
    self->AddItem({start, child, {}});
    self->duration = std::max(self->duration, start + child->FullDuration());
    // The maximum keeps the cursor from moving back. After an appended 2 s tween, joining one of 3
    // s moves the cursor from 2 to 3, while joining one of 1 s leaves it at 2.
    self->cursor = std::max(self->cursor, start + child->FullDuration());
}

Sequence& Sequence::Append(const TweenRef& tween) {
    if (const auto* self = Live()) Place(self->cursor, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    if (const auto* self = Live()) Place(self->lastItemStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenRef& tween) {
    Place(std::max(0.0, static_cast<double>(atTime)), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* self = Settable("AppendInterval")) {
        // lastItemStart stays as it was, so a Join after an interval starts with the item before
        // the gap.
        self->cursor += std::max(0.0, static_cast<double>(seconds));
        self->duration = std::max(self->duration, self->cursor);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (const auto* self = Live()) PlaceCallback(self->cursor, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    PlaceCallback(std::max(0.0, static_cast<double>(atTime)), std::move(fn));
    return *this;
}

void Sequence::PlaceCallback(double at, std::function<void()> fn) {
    auto* self = Settable("adding a callback to a sequence");
    if (self == nullptr || !fn) return;
    if (self->started) {
        Log::Warning("Tween: a sequence that has started takes no more callbacks");
        return;
    }
    // A later Join starts at this time, but the cursor stays. A callback inserted at 5 in a 2 s
    // sequence stretches the duration to 5, yet the next Append still starts at 2.
    self->lastItemStart = at;
    self->AddItem({at, nullptr, std::move(fn)});
    self->duration = std::max(self->duration, at);
}

}  // namespace moo
