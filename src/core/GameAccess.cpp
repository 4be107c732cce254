/*
 * Looks up a subsystem through the current game manager and passes on null when there is no
 * manager. Nothing is cached here: each call asks for the instance again, so callers follow a
 * change of manager but must check each result before using it.
 */
#include "core/GameAccess.h"

#include "core/GameManager.h"

namespace moo::Game {

WalletManager* Wallet() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GetWalletManager() : nullptr;
}

PlayerProgressionManager* Progression() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->PlayerProgression() : nullptr;
}

SkinManager* Skins() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GetSkinManager() : nullptr;
}

UIManager* Interface() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GetUIManager() : nullptr;
}

AdsManager* Ads() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GetAdsManager() : nullptr;
}

BonusManager* Bonuses() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GetBonusManager() : nullptr;
}

}  // namespace moo::Game
