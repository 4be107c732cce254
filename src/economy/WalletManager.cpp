#include "economy/WalletManager.h"

namespace moo {

void WalletManager::Refresh() { OnExtraLivesChange.Invoke(extraLives); }

void WalletManager::SetExtraLives(int value) {
    extraLives = value;
    OnExtraLivesChange.Invoke(extraLives);
}

int WalletManager::ConsumeExtraLife() {
    SetExtraLives(extraLives - 1);
    return extraLives;
}

}  // namespace moo
