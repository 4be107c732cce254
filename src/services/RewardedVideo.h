#pragma once
// A rewarded video: shown on request, it reports whether it was watched to the end. This local one
// is always ready and always watched; an ads network's video takes its place behind the same calls.

#include <functional>

namespace moo {

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    virtual bool IsReady() const { return true; }
    /// Plays the video; onCompletion when it was watched to the end, onFail otherwise (not ready included).
    virtual void Show(std::function<void()> onCompletion, std::function<void()> onFail);
};

}  // namespace moo
