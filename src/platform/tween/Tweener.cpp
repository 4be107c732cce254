/*
 * Forwards handle calls to a pooled core, provided that core still plays the tween the handle was
 * made for. Live tests the weak pointer, the generation and the killed flag, and Settable adds the
 * rule that a nested tween takes no settings. The three callback setters go through Live instead,
 * so they also work inside a sequence.
 */
#include "platform/tween/Tweener.h"

#include "platform/core/Log.h"
#include "platform/tween/detail/TweenCore.h"

#include <algorithm>

namespace moo {

TweenRef::TweenRef(const std::shared_ptr<detail::TweenCore>& tween)
    : core(tween), generation(tween ? tween->generation : 0) {}

// MarkKilled raises the core's generation, so a handle made at generation 3 stays dead once the
// core is at 4, even after the core is reused for another tween.
detail::TweenCore* TweenRef::Live() const {
    const auto c = core.lock();
    // The manager (or the sequence the tween sits in) keeps the core alive past this call.
    if (!c || c->generation != generation || c->killed) return nullptr;
    return c.get();
}

detail::TweenCore* TweenRef::Settable(const char* what) const {
    detail::TweenCore* c = Live();
    if (c != nullptr && c->parent != nullptr) {
        Log::Warning("Tween: {} on a tween inside a sequence is ignored; set it on the sequence", what);
        return nullptr;
    }
    return c;
}

bool TweenRef::IsPlaying() const {
    const detail::TweenCore* c = Live();
    if (c == nullptr) return false;
    // Rendering ignores the paused flag and the manager tests it only on tweens without a parent,
    // so a nested tween plays or stops with its root.
    return c->parent != nullptr ? !c->parent->Root().paused : !c->paused;
}

float TweenRef::Duration() const {
    const detail::TweenCore* c = Live();
    return c != nullptr ? static_cast<float>(c->duration) : 0.f;
}

int TweenRef::CompletedLoops() const {
    const detail::TweenCore* c = Live();
    if (c == nullptr || c->time < c->delay) return 0;
    // Keeps the division below from dividing by zero; without a length, all loops count as done at
    // once.
    if (c->duration <= 0.0) return c->time >= c->FullDuration() ? std::max(c->loops, 1) : 0;
    // With delay 0.5, duration 2 and time 4.7 this is 4.2 / 2, so 2 loops.
    const int n = static_cast<int>((c->time - c->delay) / c->duration);
    return c->Infinite() ? n : std::min(n, c->loops);
}

void TweenRef::DoSetEase(EEase ease) const {
    if (auto* c = Settable("SetEase")) c->ease = ease;
}

void TweenRef::DoSetDelay(float seconds) const {
    if (auto* c = Settable("SetDelay")) c->delay = std::max(0.f, seconds);
}

void TweenRef::DoSetLoops(int loops, ELoopType type) const {
    auto* c = Settable("SetLoops");
    if (c == nullptr) return;
    // Stores any negative count as -1 and 0 as 1.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
    if (c->Infinite() && c->duration <= 0.0)
        Log::Warning("Tween: endless loops of a tween that lasts no time; it plays once");
}

void TweenRef::DoSetUpdate(bool realTime) const {
    if (auto* c = Settable("SetUpdate")) c->realTime = realTime;
}

void TweenRef::DoSetTarget(TweenTarget target) const {
    if (auto* c = Settable("SetTarget")) c->target = std::move(target);
}

void TweenRef::DoOnComplete(std::function<void()> fn) const {
    // A second call replaces the earlier callback.
    if (auto* c = Live()) c->onComplete = std::move(fn);
}

void TweenRef::DoOnUpdate(std::function<void()> fn) const {
    if (auto* c = Live()) c->onUpdate = std::move(fn);
}

void TweenRef::DoOnStepComplete(std::function<void()> fn) const {
    if (auto* c = Live()) c->onStepComplete = std::move(fn);
}

void TweenRef::DoPause() const {
    if (auto* c = Settable("Pause")) c->paused = true;
}

void TweenRef::DoPlay() const {
    if (auto* c = Settable("Play")) c->paused = false;
}

void TweenRef::DoKill(bool complete) const {
    if (auto* c = Settable("Kill")) c->Kill(complete);
}

}  // namespace moo
