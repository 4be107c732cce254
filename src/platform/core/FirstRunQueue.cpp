/*
 * Keeps components waiting for their first Start and runs each one when a walk reaches its place.
 * The calls go BeginWalk, ReachPlace with rising places, EndWalk. Outside a walk Add fills
 * waiting; during one it fills late, which RunDue sorts into the part ahead or into behind.
 * queuedForStart keeps a component from being queued twice.
 */
#include "platform/core/FirstRunQueue.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace moo {

void FirstRunQueue::Add(Component& component) {
    if (component.queuedForStart) return;
    component.queuedForStart = true;
    (walking ? late : waiting).push_back(&component);
}

void FirstRunQueue::Remove(Component& component) {
    if (!component.queuedForStart) return;
    component.queuedForStart = false;
    // Blanked, not erased: a walk may be under way, and erasing would shift the entries under
    // cursor.
    std::replace(waiting.begin(), waiting.end(), &component, static_cast<Component*>(nullptr));
    std::erase(late, &component);
    std::erase(behind, &component);
}

void FirstRunQueue::Clear() {
    for (auto* list : {&waiting, &late, &behind}) {
        for (Component* c : *list)
            if (c != nullptr) c->queuedForStart = false;
        list->clear();
    }
}

void FirstRunQueue::BeginWalk(std::size_t walkEnd) {
    std::erase(waiting, nullptr);
    std::sort(waiting.begin(), waiting.end(),
              [](const Component* a, const Component* b) { return a->liveIndex < b->liveIndex; });
    cursor = 0;
    next = 0;
    end = walkEnd;
    walking = true;
    NoteNextDue();
}

void FirstRunQueue::NoteNextDue() {
    while (cursor < waiting.size() && waiting[cursor] == nullptr) ++cursor;
    nextDue = cursor < waiting.size() ? waiting[cursor]->liveIndex : std::numeric_limits<std::size_t>::max();
}

void FirstRunQueue::RunDue(std::size_t place) {
    while (true) {
        if (!late.empty()) TakeLate();
        if (cursor >= waiting.size()) break;
        Component* c = waiting[cursor];
        if (c == nullptr) {
            ++cursor;
            continue;
        }
        if (c->liveIndex >= place) break;
        // The entry and flag are cleared and next moved past this place before Start runs, because
        // Start may itself queue or free components.
        waiting[cursor++] = nullptr;
        c->queuedForStart = false;
        next = std::max(next, c->liveIndex + 1);
        if (c->IsAlive() && c->switchedOn && !c->started) {
            c->started = true;
            c->Start();
        }
    }
    next = std::max(next, place);
    NoteNextDue();
}

void FirstRunQueue::TakeLate() {
    std::vector<Component*> taken;
    taken.swap(late);
    for (Component* c : taken) {
        // With next 5 and end 8, places 3 and 8 wait for the next walk, while 6 joins this one.
        if (c->liveIndex < next || c->liveIndex >= end) {
            behind.push_back(c);
            continue;
        }
        // Into the part still ahead, in place order.
        auto at = waiting.begin() + static_cast<std::ptrdiff_t>(cursor);
        while (at != waiting.end() && (*at == nullptr || (*at)->liveIndex < c->liveIndex)) ++at;
        waiting.insert(at, c);
    }
}

void FirstRunQueue::EndWalk() {
    ReachPlace(end);
    walking = false;
    std::erase(waiting, nullptr);
    // Appended unsorted; BeginWalk sorts by place.
    waiting.insert(waiting.end(), behind.begin(), behind.end());
    behind.clear();
}

}  // namespace moo
