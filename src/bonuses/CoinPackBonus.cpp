/*
 * Adds the pack's coins through the wallet and hands the object back within the same call; a reset
 * also hands it back, except in Endless mode, where the pack stays on the field.
 */
#include "bonuses/CoinPackBonus.h"

#include "core/GameManager.h"
#include "economy/WalletManager.h"

namespace moo {

void CoinPackBonus::ActivateBonus() {
    GameManager* manager = GameManager::Instance();
    if (WalletManager* wallet = manager ? manager->GetWalletManager() : nullptr) wallet->AddExtraCoin(extraCoins);
    ReturnToPool();
}

void CoinPackBonus::Reset() {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->GameMode() == GameManager::EGameMode::Endless) return;
    ReturnToPool();
}

}  // namespace moo
