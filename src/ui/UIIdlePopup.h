#pragma once
// The idle popup: offers the coins the idle system reckoned for the time away, through the claim
// buttons inside it (a doubling one paid for by a rewarded video), and closes after a claim.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace moo {

class IdleSystem;
class UICollectCoinButton;
class UIPanel;

class UIIdlePopup : public Component {
public:
    // Scene configuration.
    Handle<IdleSystem> idleSystem;
    /// The popup, on a child, so that this component wakes while it is hidden.
    Handle<UIPanel> idlePopup;
    /// The claim button whose click plays the ads package's rewarded video first; its claim comes
    /// with the video watched to the end.
    Handle<UICollectCoinButton> videoCollectButton;

    /// Gives every claim button the amount (each shows and pays its own variant) and shows the popup.
    void Offer(int amount);
    bool IsShowing() const;
    /// A claim button of the popup other than the video's (none when there is no other).
    UICollectCoinButton* PlainCollectButton() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClaimed(int coins, int gems);
    void PlayVideo();

    Handle<IdleSystem> followed;
    std::vector<UICollectCoinButton*> collectButtons;
};

}  // namespace moo
