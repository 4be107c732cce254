#pragma once
// One line with the coin, gem and heart balances, kept up to date by the wallet's events.

#include "platform/core/Component.h"

namespace moo {

class UIText;

class UIBalances : public Component {
public:
    UIText* textField = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCoins(int value);
    void OnGems(int value);
    void OnHearts(int value);
    void Show();

    int coins = 0;
    int gems = 0;
    int hearts = 0;
};

}  // namespace moo
