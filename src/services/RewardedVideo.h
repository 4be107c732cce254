#pragma once
// The rewarded video of the ads package, as the game needs it: is one ready, and show it with a
// completion that tells whether it was watched to the end.

#include <functional>

namespace moo {

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual bool IsReady() const = 0;
    /// Shows the video; `onClosed(true)` when it was watched to the end, on the main thread.
    virtual void Show(std::function<void(bool watched)> onClosed) = 0;
};

/// The package the game starts with until a drawn one is set: always ready, always watched.
class LocalRewardedVideo : public RewardedVideo {
public:
    bool IsReady() const override { return true; }
    void Show(std::function<void(bool watched)> onClosed) override {
        if (onClosed) onClosed(true);
    }
};

}  // namespace moo
