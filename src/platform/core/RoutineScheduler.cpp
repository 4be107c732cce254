#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace moo {
namespace {

// Frame sums of 1/60 fall a hair short of whole seconds; this keeps "wait 1 s" at 60 frames.
constexpr double TimeEpsilon = 1e-6;

// Tells code inside a routine which pass is resuming it; WaitEndOfFrame and Start read it.
thread_local RoutineScheduler::EPass currentPass = RoutineScheduler::EPass::Normal;

bool Ready(const WaitCondition& w, RoutineScheduler::EPass pass) {
    using K = WaitCondition::EKind;
    const bool normal = pass == RoutineScheduler::EPass::Normal;
    switch (w.kind) {
        case K::None:
            return true;
        case K::Frames:
            return normal && Time::FrameCount() >= w.frame;
        case K::ScaledSeconds:
            return normal && Time::ScaledTime() + TimeEpsilon >= w.until;
        case K::RealSeconds:
            return normal && Time::RealTime() + TimeEpsilon >= w.until;
        case K::Until:
            return normal && Time::FrameCount() > w.frame && (!w.predicate || w.predicate());
        case K::EndOfFrame:
            return !normal && (!w.inEndPass || Time::FrameCount() > w.frame);
    }
    return true;
}

// Steps a chain of nested routines; true when h has finished (or failed).
bool Step(Routine::CoHandle h, RoutineScheduler::EPass pass) {
    // Loops because a wait already met, or a nested routine that has just ended, lets h go on in
    // the same pass.
    while (true) {
        auto& p = h.promise();
        if (p.child) {
            if (!Step(p.child, pass)) return false;
            // Copied before the child's frame, which holds it, is destroyed.
            if (p.child.promise().error) p.error = p.child.promise().error;
            p.child.destroy();
            p.child = {};
            // The parent is not resumed, so a failure in a nested routine ends the whole chain and
            // a catch around the co_await is not reached.
            if (p.error) return true;
        } else if (!Ready(p.wait, pass)) {
            return false;
        }
        p.wait = {};
        h.resume();
        if (p.error || h.done()) return true;
    }
}

}  // namespace

void WaitFrames::await_suspend(Routine::CoHandle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = WaitCondition::EKind::Frames;
    // Suspended on frame 10 with frames = 1, the routine is due on frame 11.
    w.frame = Time::FrameCount() + frames;
}

void WaitSeconds::await_suspend(Routine::CoHandle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = WaitCondition::EKind::ScaledSeconds;
    w.until = Time::ScaledTime() + seconds;
}

void WaitRealtime::await_suspend(Routine::CoHandle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = WaitCondition::EKind::RealSeconds;
    w.until = Time::RealTime() + seconds;
}

void WaitUntil::await_suspend(Routine::CoHandle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = WaitCondition::EKind::Until;
    w.frame = Time::FrameCount();
    w.predicate = predicate;
}

void WaitEndOfFrame::await_suspend(Routine::CoHandle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = WaitCondition::EKind::EndOfFrame;
    w.frame = Time::FrameCount();
    w.inEndPass = currentPass == RoutineScheduler::EPass::EndOfFrame;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Has to run once per entry, as that entry leaves the list. Destroying the root also destroys
// nested frames through the promise, and routineCount is touched only while the owner is alive.
void RoutineScheduler::Drop(Entry& entry) {
    entry.state->finished = true;
    if (entry.root) entry.root.destroy();
    entry.root = {};
    if (entry.ownerHandle) --entry.owner->routineCount;
}

void RoutineScheduler::Clear() {
    for (auto& e : entries) Drop(*e);
    entries.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine) return {};
    if (!owner.Object().ActiveInHierarchy() || !owner.IsAlive()) {
        Log::Warning("routine not started: {} is inactive", owner.Object().Name());
        return {};
    }
    auto entry = std::make_unique<Entry>();
    // The entry now owns the frame; routine is left empty and destroys nothing.
    entry->root = routine.Release();
    entry->owner = &owner;
    entry->ownerHandle = Handle<Component>(&owner);
    entry->state = std::make_shared<RoutineHandle::State>();
    RoutineHandle handle(entry->state);
    // Stays valid if the routine starts others and the vector regrows, as the entry itself is on
    // the heap.
    Entry& ref = *entry;
    entries.push_back(std::move(entry));
    ++owner.routineCount;
    ++runDepth;
    const bool over = Advance(ref, currentPass);
    --runDepth;
    if (over) ref.state->finished = true;
    // Over at once: gone at once. Others stopped meanwhile go at the end of the next pass, not here,
    // so starting a routine does not sweep them all.
    if (over && runDepth == 0 && !entries.empty() && entries.back().get() == &ref) {
        Drop(ref);
        entries.pop_back();
    }
    return handle;
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    // Destroying a busy scene's objects asks this of every component; most have no routine.
    if (owner.routineCount == 0) return;
    // Done once all of its own are found; an entry of a freed component at the same address is
    // stopped on the way (it is over anyway) but not counted.
    std::size_t left = owner.routineCount;
    for (auto& e : entries) {
        if (e->owner != &owner) continue;
        e->state->stopRequested = true;
        if (e->ownerHandle && --left == 0) return;
    }
}

bool RoutineScheduler::Advance(Entry& entry, EPass pass) {
    // Reports the routine as over without resuming it.
    if (entry.state->stopRequested || !entry.ownerHandle) return true;
    const EPass saved = currentPass;
    currentPass = pass;
    const bool over = Step(entry.root, pass);
    currentPass = saved;
    if (auto& error = entry.root.promise().error) {
        try {
            // Rethrown only to learn its type for the log; both handlers end it here.
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Log::Error("routine of {} stopped by an error: {}", entry.owner ? "a component" : "?", ex.what());
        } catch (...) {
            Log::Error("routine stopped by an unknown error");
        }
        error = nullptr;
    }
    return over;
}

void RoutineScheduler::Run(EPass pass) {
    ++runDepth;
    // Routines started during the pass are appended and visited too; they already ran to their first wait.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.state->finished) continue;
        if (Advance(e, pass)) e.state->finished = true;
    }
    --runDepth;
    // Nested calls leave the sweep to the outermost one.
    if (runDepth == 0) ReleaseStopped();
}

void RoutineScheduler::ReleaseStopped() {
    if (runDepth > 0) return;  // never free a frame that is on the stack
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) {
        const bool over = e->state->finished || e->state->stopRequested || !e->ownerHandle;
        if (over) Drop(*e);
        return over;
    });
}

std::size_t RoutineScheduler::Count() const {
    // Ended or stopped entries can stay in the list until the next sweep, so its size alone would
    // be too high.
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& e) {
        return !e->state->finished && !e->state->stopRequested && e->ownerHandle;
    }));
}

}  // namespace moo
