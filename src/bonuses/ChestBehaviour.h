#pragma once
// The reward chest: after a won Normal level that is a multiple of the chest step (or, by the
// cow's chest ability, on others by chance) its popup opens and offers gems, paid out when a
// control asks, possibly multiplied. The amount on offer stays until a control clears it.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace moo {

class UIPanel;
class UIText;

class ChestBehaviour : public Component {
public:
    /// The possible gem amounts.
    std::vector<int> chestPool;
    int chestLevelStep = 5;
    Handle<UIText> textField;
    /// Seconds of real time before the popup opens.
    float delayShow = 1.f;

    /// After the level just won, in Normal mode.
    void CheckShow(int currentLevel);
    /// Pays the amount on offer times the multiplier into the gems.
    void AddPremium(int multiplier);
    /// After a payout: the gems paid, and whether the multiplier was other than 1.
    Event<int, bool> OnOpenChest;
    int ChoosenPremium() const { return choosenPremium; }
    void SetChoosenPremium(int value) { choosenPremium = value; }
    /// Whether the chest is due after this level (draws the chance of the cow's ability).
    bool IsDue(int currentLevel) const;
    bool IsShowing() const;
    /// Due after the level just won: waiting to open, or open.
    bool IsPending() const { return waiting || IsShowing(); }

protected:
    void Awake() override;

private:
    Routine CoShow();
    void Show();

    Handle<UIPanel> thisPopup;
    int choosenPremium = 0;
    bool waiting = false;
};

}  // namespace moo
