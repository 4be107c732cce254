/*
 * Repeats the game's saves at intervals for as long as the save status reports a full disk or a
 * failed write, so that progress held in memory gets another chance to be stored.
 */
#include "economy/SaveRetry.h"

#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/UnlockSystem.h"
#include "economy/WalletManager.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/storage/SaveStatus.h"
#include "platform/storage/SaveTogether.h"
#include "platform/storage/StoredSettings.h"

namespace moo {

void SaveRetry::Update() {
    const ESaveProblem problem = SaveStatus::Problem(Paths::DataFolder());
    if (problem != ESaveProblem::NoSpace && problem != ESaveProblem::WriteFailed) {
        // Any other status restarts the wait, so a new problem gets a full interval before the
        // first retry.
        waited = 0.f;
        return;
    }
    // Unscaled time keeps the wait independent of the game's time scale.
    waited += Time::UnscaledDeltaTime();
    if (waited < retrySeconds) return;
    waited = 0.f;
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    Log::Debug("saves failed lately; everything is saved again");
    // Lives to the end of the function, so all the saves below fall within its scope.
    SaveTogether together;
    // The progression saves the wallet with it.
    if (PlayerProgressionManager* progression = manager->PlayerProgression())
        progression->Save();
    else if (WalletManager* wallet = manager->GetWalletManager())
        wallet->Save();
    if (const UnlockSystem* unlocks = UnlockSystem::Instance()) unlocks->Save();
    StoredSettings::Save();
}

}  // namespace moo
