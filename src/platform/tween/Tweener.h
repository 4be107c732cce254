#pragma once
// Handles to running tweens. A handle is a small value: copy it, keep it, call it after the
// tween has ended (calls then do nothing and IsActive reads false). Settings chain:
//   Tween::Move(obj, to, 0.5f).SetEase(EEase::OutBack).SetDelay(0.1f).OnComplete([]{ ... });
// A tween nested in a sequence is driven by the sequence and no longer takes settings of its own.

#include "platform/tween/ELoopType.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace moo {

namespace detail {
class TweenCore;
struct TweenFactory;
}  // namespace detail

class TweenRef {
public:
    TweenRef() = default;

    /// Not yet finished or killed.
    bool IsActive() const { return Live() != nullptr; }
    /// Active and not paused (also while waiting out its delay).
    bool IsPlaying() const;
    /// One loop, without the delay.
    float Duration() const;
    /// Loops completed so far.
    int CompletedLoops() const;

protected:
    explicit TweenRef(const std::shared_ptr<detail::TweenCore>& tween);

    detail::TweenCore* Live() const;
    /// The core if it may still take settings (active and not nested in a sequence).
    detail::TweenCore* Settable(const char* what) const;

    void DoSetEase(EEase ease) const;
    void DoSetDelay(float seconds) const;
    void DoSetLoops(int loops, ELoopType type) const;
    void DoSetUpdate(bool realTime) const;
    void DoSetTarget(TweenTarget target) const;
    void DoOnComplete(std::function<void()> fn) const;
    void DoOnUpdate(std::function<void()> fn) const;
    void DoOnStepComplete(std::function<void()> fn) const;
    void DoPause() const;
    void DoPlay() const;
    void DoKill(bool complete) const;

    std::weak_ptr<detail::TweenCore> core;
    std::uint32_t generation = 0;

    friend class Sequence;
};

/// The chainable settings, returning the handle's own type.
template <class Self>
class TweenControls : public TweenRef {
public:
    using TweenRef::TweenRef;

    /// Default: the engine default (OutQuad unless changed with Tween::SetDefaultEase).
    Self& SetEase(EEase ease) {
        DoSetEase(ease);
        return Me();
    }
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return Me();
    }
    /// loops -1 repeats forever; 0 and 1 play once.
    Self& SetLoops(int loops, ELoopType type = ELoopType::Restart) {
        DoSetLoops(loops, type);
        return Me();
    }
    /// true: real time (runs while the game's time scale is 0); false: scaled time.
    Self& SetUpdate(bool realTime) {
        DoSetUpdate(realTime);
        return Me();
    }
    /// Ties the tween's life to an owner (it ends quietly when the owner goes) and names it for Tween::Kill.
    Self& SetTarget(TweenTarget target) {
        DoSetTarget(std::move(target));
        return Me();
    }
    /// Once, when it finishes by itself or by Kill(true); not when it is killed or its target goes.
    Self& OnComplete(std::function<void()> fn) {
        DoOnComplete(std::move(fn));
        return Me();
    }
    /// After every update that changed it.
    Self& OnUpdate(std::function<void()> fn) {
        DoOnUpdate(std::move(fn));
        return Me();
    }
    /// At the end of every loop.
    Self& OnStepComplete(std::function<void()> fn) {
        DoOnStepComplete(std::move(fn));
        return Me();
    }
    Self& Pause() {
        DoPause();
        return Me();
    }
    Self& Play() {
        DoPlay();
        return Me();
    }
    /// Ends it now; with complete, first jumps to the end (an endless one to the end of its current loop).
    void Kill(bool complete = false) { DoKill(complete); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tweener : public TweenControls<Tweener> {
public:
    Tweener() = default;

private:
    friend struct detail::TweenFactory;
    explicit Tweener(const std::shared_ptr<detail::TweenCore>& tween) : TweenControls(tween) {}
};

}  // namespace moo
