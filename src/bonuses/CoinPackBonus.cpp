#include "bonuses/CoinPackBonus.h"

#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/WalletManager.h"

namespace moo {

// Adds the coins to the wallet first, then goes back to the pool.
void CoinPackBonus::ActivateBonus() {
    if (WalletManager* wallet = Game::Wallet()) wallet->AddExtraCoin(extraCoins);
    ReturnToPool();
}

void CoinPackBonus::Reset() {
    const GameManager* manager = GameManager::Instance();
    // In Endless mode a reset leaves the pack alone; otherwise it returns unpaid.
    if (manager && manager->GameMode() == GameManager::EGameMode::Endless) return;
    ReturnToPool();
}

}  // namespace moo
