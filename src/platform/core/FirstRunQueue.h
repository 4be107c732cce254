#pragma once
// Components switched on and not yet run (Start), for the scene's walks. A walk goes through the
// components in waking order; a first run comes where the walk reaches its component: within the
// same walk when it was switched on ahead of the walk, in the next walk when behind it or woken
// during it. Only the queued ones are visited, so a walk that calls a hook of few classes (or none,
// the frame's first-run stage) need not visit every component.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace moo {

class Component;

class FirstRunQueue {
public:
    void Add(Component& component);
    /// Takes a component that is freed off the queue.
    void Remove(Component& component);
    void Clear();

    /// A walk over the places [0, end) of the scene's per-frame list.
    void BeginWalk(std::size_t end);
    /// Runs the first runs due before `place` and marks the walk as having reached it. Called for
    /// every component a walk passes, so the common case (nothing due yet) stays inline.
    void ReachPlace(std::size_t place) {
        if (late.empty() && place <= nextDue) {
            next = std::max(next, place);
            return;
        }
        RunDue(place);
    }
    /// The first runs left in the walk; what stays waits for the next walk.
    void EndWalk();

private:
    void RunDue(std::size_t place);
    /// Brings the ones switched on during the walk in: ahead of it they run in it.
    void TakeLate();
    /// Notes the place of the next entry due, so that the walk passes the places before it inline.
    void NoteNextDue();

    std::vector<Component*> waiting;  // in place order while a walk runs; null: freed or run
    std::vector<Component*> late;     // switched on while a walk runs
    std::vector<Component*> behind;   // switched on behind the walk, or woken during it
    std::size_t cursor = 0;           // the next entry of `waiting` the walk looks at
    std::size_t next = 0;             // the first place the walk has not passed
    std::size_t end = 0;
    /// No first run is due before this place (it may be lower than the truth, never higher).
    std::size_t nextDue = 0;
    bool walking = false;
};

}  // namespace moo
