#pragma once
// A pack of extra coins for the level's tally, back in the pool the moment it is picked up.

#include "bonuses/DropBonus.h"

namespace moo {

class CoinPackBonus : public DropBonus {
public:
    int extraCoins = 1;

    void ActivateBonus() override;
    void Reset() override;
};

}  // namespace moo
