#pragma once
// A claim button that credits twice every amount it is given.

#include "ui/UICollectCoinButton.h"

namespace moo {

class UICollectDoubleCoinButton : public UICollectCoinButton {
public:
    void SetCoinToCollect(int value) override { UICollectCoinButton::SetCoinToCollect(Doubled(value)); }
    void SetGemsToCollect(int value) override { UICollectCoinButton::SetGemsToCollect(Doubled(value)); }

private:
    /// Past the 32-bit range: its top.
    static int Doubled(int value) { return value > 1073741823 ? 2147483647 : value * 2; }
};

}  // namespace moo
