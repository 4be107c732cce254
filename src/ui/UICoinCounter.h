#pragma once
// The coin counter of the play screen: the balance with the coin icon, the place collected coins
// fly to, and a bounce for every coin that arrives.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace moo {

class UIText;

class UICoinCounter : public Component {
public:
    UIText* textField = nullptr;
    /// Scale added by the bounce of an arriving coin.
    float bounceScale = 0.15f;
    float bounceDuration = 0.2f;

    void Bounce();
    /// Where collected coins fly to: the middle of the counter, in the world.
    Vector3 WorldPosition() const;
    /// Shows the balance; raised by the wallet.
    void UpdateCounter(int value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool bouncing = false;
};

}  // namespace moo
