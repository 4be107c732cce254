#include "services/AdsManager.h"

#include "core/GameManager.h"

namespace moo {

void AdsManager::Awake() {
    hub = GameManager::Instance();
    if (GameManager* manager = hub.Get()) {
        manager->adsManager = this;
        manager->OnBackToMenu.Add(this, &AdsManager::HandleShowVideo);
    }
}

void AdsManager::OnDestroy() {
    if (GameManager* manager = hub.Get()) manager->OnBackToMenu.Remove(this, &AdsManager::HandleShowVideo);
}

void AdsManager::TryRewardVideo(std::function<void(bool watched)> callback) {
    if (rewardedVideo && rewardedVideo->IsReady()) rewardedVideo->Show(std::move(callback));
}

}  // namespace moo
