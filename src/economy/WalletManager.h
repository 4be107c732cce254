#pragma once
// Coins, gems and hearts.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace moo {

class WalletManager : public Component {
public:
    Event<int> OnExtraLivesChange;

    /// Whether every coin change saves at once (off during play).
    void AutoSaveOnCoinChange(bool value) { autosave = value; }
    bool AutoSave() const { return autosave; }
    /// Raises the balance events again with the current values.
    void Refresh();
    int Coins() const { return coins; }
    int Gems() const { return gems; }
    int ExtraLives() const { return extraLives; }
    void SetExtraLives(int value);
    bool HasExtraLives() const { return extraLives > 0; }
    /// One life less; returns the new count.
    int ConsumeExtraLife();
    /// A dying orb's coins. (Minimal for now: counts the drops until coins are built.)
    void DropCoins(Vector3 /*position*/) { ++coinDrops; }
    int CoinDrops() const { return coinDrops; }

private:
    bool autosave = true;
    int coins = 0;
    int gems = 0;
    int extraLives = 0;
    int coinDrops = 0;
};

}  // namespace moo
