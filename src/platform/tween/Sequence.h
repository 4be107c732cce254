#pragma once
// A timeline of tweens, intervals and callbacks, played as one tween:
//   Sequence s = Tween::NewSequence();
//   s.Append(Tween::Rotate(obj, {0, 0, -45}, 1.5f)).AppendInterval(0.5f).AppendCallback([]{ ... }).SetLoops(-1);
// Tweens added to it stop running on their own; the sequence drives them. They can be added only
// before they have started (in the frame they were created).

#include "platform/tween/Tweener.h"

namespace moo {

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;

    /// After everything added so far.
    Sequence& Append(const TweenRef& tween);
    /// At the same time as the last thing appended, joined or inserted.
    Sequence& Join(const TweenRef& tween);
    Sequence& Insert(float atTime, const TweenRef& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

private:
    friend struct detail::TweenFactory;
    explicit Sequence(const std::shared_ptr<detail::TweenCore>& tween) : TweenControls(tween) {}
    void Place(double start, const TweenRef& tween);
    void PlaceCallback(double at, std::function<void()> fn);
};

}  // namespace moo
