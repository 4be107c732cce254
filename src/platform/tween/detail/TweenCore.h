#pragma once
// The state of one tween or sequence, owned by its scene's TweenManager and reached by handles
// that carry a generation: a recycled core no longer answers to the handles of its last life.

#include "platform/tween/ELoopType.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace moo {

class TweenManager;

namespace detail {

class TweenCore {
public:
    /// Sets the value at progress t of a loop (0..1, already mirrored for yoyo); `loop` counts
    /// completed loops for incremental tweens and is 0 otherwise.
    using Apply = std::function<void(int loop, float t, EEase ease)>;

    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
    };

    std::uint32_t generation = 0;
    TweenManager* manager = nullptr;
    TweenCore* parent = nullptr;
    bool isSequence = false;
    bool killed = false;
    bool paused = false;
    bool started = false;
    bool rendered = false;
    bool targetLost = false;

    EEase ease = EEase::OutQuad;
    double delay = 0.0;
    double duration = 0.0;
    int loops = 1;
    ELoopType loopType = ELoopType::Restart;
    bool realTime = true;
    TweenTarget target;

    /// Captures start values, once, when the tween first leaves its delay.
    std::function<void()> startup;
    Apply apply;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;

    std::vector<Item> items;
    double cursor = 0.0;
    double lastItemStart = 0.0;

    /// Time since creation, delay included.
    double time = 0.0;

    bool Infinite() const { return loops < 0; }
    /// Delay plus every loop; infinite for endless loops.
    double FullDuration() const;
    TweenCore& Root();
    /// Killed, or the target of it or of any tween nested in its root is gone.
    bool Dead();
    /// Whether the targets of it and of every nested tween are still there.
    bool TargetsAlive() const;

    /// Moves to time t (clamped to the full duration), applying values and firing callbacks crossed on the way.
    void RenderTo(double t);

    /// Ends it; with complete, first moves to the end (an endless one to the end of its current loop).
    void Kill(bool complete);
    /// Ends it and everything nested in it now: handles read inactive at once, the manager recycles it later.
    void MarkKilled();
    /// Back to a blank core for the pool.
    void Clear();

    /// Keeps the items ordered by start time (stable for equal times).
    void AddItem(Item item);

private:
    std::pair<int, double> Split(double elapsed) const;
    int CompletedLoops(double t) const;
    void RenderTweener(double prev, double t);
    void RenderSequence(double prev, double t);
    /// Update and completion callbacks after a render; loop ends counted only when `countSteps`.
    void FinishRender(double prev, double t, bool countSteps);
    /// Renders the items at sequence position `to`, coming from `from`; callbacks in (from, to] fire,
    /// and one exactly at `from` too when `includeFrom`.
    void Sweep(double from, double to, bool includeFrom, bool fireCallbacks);
    void Rewind();
    double Position(int loop, double local) const;
    bool Fire(const std::function<void()>& fn);
};

}  // namespace detail
}  // namespace moo
