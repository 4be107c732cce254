/*
 * Moves a tween or sequence to an absolute time and fires the callbacks it passes. RenderTo clamps
 * the time, runs startup once and hands over to RenderTweener, which applies a value, or to
 * RenderSequence, which sweeps its items loop by loop and calls RenderTo on nested tweens.
 * Callbacks may kill the tree they run in, so code that goes on after one checks Dead first.
 * Killing only marks cores; their contents stay until Clear.
 */
#include "platform/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace moo::detail {

namespace {
// Marks "never rendered": the first render starts from the very beginning.
constexpr double NotYet = -std::numeric_limits<double>::infinity();
}  // namespace

// Delay 0.5, duration 2 and 3 loops give 6.5. An endless tween of no length ends right after its
// delay, as if it had one loop.
double TweenCore::FullDuration() const {
    if (Infinite() && duration > 0.0) return std::numeric_limits<double>::infinity();
    return delay + duration * std::max(loops, 1);
}

TweenCore& TweenCore::Root() {
    TweenCore* c = this;
    while (c->parent != nullptr) c = c->parent;
    return *c;
}

// The root decides for the whole tree, so a callback that kills the sequence also stops the nested
// tween being rendered.
bool TweenCore::Dead() {
    const TweenCore& root = Root();
    return root.killed || root.targetLost;
}

// One lost target anywhere in a sequence ends the whole sequence; callback items have no tween and
// pass.
bool TweenCore::TargetsAlive() const {
    if (!target.Alive()) return false;
    return std::all_of(items.begin(), items.end(), [](const Item& i) { return !i.tween || i.tween->TargetsAlive(); });
}

// Turns time after the delay into a loop index and the time within that loop. With duration 2 and
// 3 loops, 5 gives {2, 1}, and 6 gives {2, 2}: the end of the last loop, not the start of a
// fourth.
std::pair<int, double> TweenCore::Split(double elapsed) const {
    const int lastLoop = std::max(loops, 1) - 1;
    if (duration <= 0.0) return {lastLoop, 0.0};
    if (!Infinite() && elapsed >= duration * loops) return {lastLoop, duration};
    const double whole = std::floor(std::max(elapsed, 0.0) / duration);
    // Casting a double beyond the range of int is undefined, so the index is capped.
    const int loop =
        whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(whole);
    // The division can round up to the full count although the product test above did not catch
    // it.
    if (!Infinite() && loop > lastLoop) return {lastLoop, duration};
    return {loop, std::max(elapsed, 0.0) - whole * duration};
}

// Counts loop ends at or before t. NotYet lies below any delay and so gives 0.
int TweenCore::CompletedLoops(double t) const {
    if (t < delay) return 0;
    const int all = std::max(loops, 1);
    if (duration <= 0.0) return t >= FullDuration() ? all : 0;
    const double whole = std::floor((t - delay) / duration);
    if (!Infinite() && whole >= all) return all;
    return whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(whole);
}

// On odd Yoyo loops time runs backwards: duration 2, loop 1, local 0.5 gives 1.5.
double TweenCore::Position(int loop, double local) const {
    return loopType == ELoopType::Yoyo && loop % 2 == 1 ? duration - local : local;
}

bool TweenCore::Fire(const std::function<void()>& fn) {
    if (fn) fn();
    return !Dead();
}

void TweenCore::RenderTo(double t) {
    if (Dead()) return;
    t = std::min(t, FullDuration());
    const double prev = rendered ? time : NotYet;
    // A repeat of the same time fires nothing twice, while the rendered flag still lets a first
    // render at 0 through.
    if (rendered && t == time) return;
    time = t;
    rendered = true;
    if (!target.Alive()) {
        Root().targetLost = true;  // safe mode: the root ends quietly
        return;
    }
    if (t < delay) {
        // Only reached moving backwards (a parent rewinding): show the start again.
        if (started) {
            if (isSequence)
                Rewind();
            else if (apply)
                apply(0, 0.f, ease);
        }
        return;
    }
    if (!started) {
        // Stays set through rewinds, so startup runs on the first render past the delay and not
        // again in later loops.
        started = true;
        if (startup) startup();
        if (Dead()) return;
    }
    if (isSequence)
        RenderSequence(prev, t);
    else
        RenderTweener(prev, t);
}

void TweenCore::RenderTweener(double prev, double t) {
    const auto [loop, local] = Split(t - delay);
    // A tween of no length goes straight to its end, which for an even number of Yoyo loops is
    // flipped to 0 below.
    float u = duration > 0.0 ? static_cast<float>(local / duration) : 1.f;
    if (loopType == ELoopType::Yoyo && loop % 2 == 1) u = 1.f - u;
    if (apply) apply(loopType == ELoopType::Incremental ? loop : 0, u, ease);
    if (Dead()) return;
    FinishRender(prev, t, true);
}

void TweenCore::RenderSequence(double prev, double t) {
    if (t < prev) {
        // Jumped back (a parent rewinds or plays backwards): place the items, fire nothing.
        const auto [ploop, plocal] = Split(prev - delay);
        const auto [loop, local] = Split(t - delay);
        Sweep(Position(ploop, plocal), Position(loop, local), false, false);
        if (!Dead() && onUpdate) Fire(onUpdate);
        return;
    }
    // A sweep leaves out its starting point, so a render that begins before the delay is over must
    // include it or callbacks at 0 would be missed.
    const bool fromStart = prev < delay;
    const auto [ploop, plocal] = fromStart ? std::pair<int, double>{0, 0.0} : Split(prev - delay);
    const auto [loop, local] = Split(t - delay);
    // Each loop passed gets its own sweep, so a long frame skips no callback. With duration 2,
    // going from 1.5 to 4.5 sweeps 1.5 to 2, 0 to 2 and 0 to 0.5.
    for (int l = ploop; l <= loop; ++l) {
        const double a = l == ploop ? plocal : 0.0;
        const double b = l == loop ? local : duration;
        bool includeFrom = l == ploop && fromStart;
        if (l != ploop) {
            if (!Fire(onStepComplete)) return;  // loop l - 1 has ended
            // Yoyo turns where it stands and needs no rewind; leaving includeFrom false keeps a
            // callback at the turning point from firing twice.
            if (loopType != ELoopType::Yoyo) {
                Rewind();
                if (Dead()) return;
                includeFrom = true;
            }
        }
        Sweep(Position(l, a), Position(l, b), includeFrom, true);
        if (Dead()) return;
        // Leaves before ++l would overflow.
        if (l == std::numeric_limits<int>::max()) break;
    }
    FinishRender(prev, t, false);
}

void TweenCore::FinishRender(double prev, double t, bool countSteps) {
    if (!Fire(onUpdate)) return;
    const double full = FullDuration();
    // Holds only when this render crosses the end. An endless tween has an infinite end and never
    // completes this way.
    const bool completes = prev < full && t >= full;
    if (onStepComplete) {
        // A sequence reports its inner loop ends as it passes them; only the last one is left here.
        const int from = countSteps ? CompletedLoops(prev) : (completes ? CompletedLoops(full) - 1 : 0);
        const int to = countSteps || completes ? CompletedLoops(t) : 0;
        for (int i = from; i < to; ++i)
            if (!Fire(onStepComplete)) return;
    }
    if (completes) Fire(onComplete);
}

// Callbacks fire in the range after from, up to and including to. One at 1.0 fires in a sweep from
// 0.5 to 1.0 and not again from 1.0 to 1.5.
void TweenCore::Sweep(double from, double to, bool includeFrom, bool fireCallbacks) {
    const bool forward = to >= from;
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    auto visit = [&](const Item& item) {
        if (item.tween) {
            TweenCore& child = *item.tween;
            // Only the tweens the sweep passes: one not reached yet would put its start value, and
            // one long done its end value, over the tween that owns a shared property right now.
            const double end = item.start + child.FullDuration();
            // A sweep that jumps right over a tween still finishes it: start 1 and length 2, swept
            // from 0 to 5, renders at 2.
            if (item.start <= high && end >= low) child.RenderTo(std::min(to - item.start, child.FullDuration()));
        } else if (fireCallbacks) {
            const double at = item.start;
            const bool crossed = forward ? (at > from && at <= to) : (at < from && at >= to);
            if (crossed || (includeFrom && at == from)) item.callback();
        }
        return !Dead();
    };
    if (forward) {
        for (const Item& item : items)
            if (!visit(item)) return;
    } else {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (!visit(*it)) return;
    }
}

void TweenCore::Rewind() {
    // Latest first, so the earliest tween of a shared property has the last word.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // A start of 1.5 renders the child at -1.5, before its delay, where only a child that has
        // started shows its first value again.
        if (it->tween) it->tween->RenderTo(-it->start);
        if (Dead()) return;
    }
}

void TweenCore::AddItem(Item item) {
    // Keeps items sorted by start, with equal starts in the order they were added; Sweep and
    // Rewind rely on this.
    const auto at = std::upper_bound(items.begin(), items.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    items.insert(at, std::move(item));
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete) {
        // An infinite end cannot be rendered, so the loops are cut to the current one: duration 2
        // at time 5 without delay gives 3 loops, ending at 6.
        if (Infinite()) loops = std::max(CompletedLoops(time), 0) + 1;
        RenderTo(FullDuration());
    }
    Root().MarkKilled();
}

// Raising the generation along with the flag makes handles to the whole tree go dead at once; the
// early return keeps it to one step per life.
void TweenCore::MarkKilled() {
    if (killed) return;
    killed = true;
    ++generation;
    for (const Item& item : items)
        if (item.tween) item.tween->MarkKilled();
}

void TweenCore::Clear() {
    // The count must survive the reset, or old handles could match the next tween. A killed core
    // has already moved on, so 4 stays 4; one not killed goes to 5.
    const std::uint32_t keep = generation + (killed ? 0u : 1u);
    TweenManager* owner = manager;
    *this = TweenCore();
    generation = keep;
    manager = owner;
}

}  // namespace moo::detail
