/*
 * Starts the ads package once consent is stored, keeps a banner up, and shows an interstitial on
 * some returns to the menu. Awake subscribes to the game hub and sorts the level rules; each
 * return then looks up the rule for the player's level and counts down a stored counter. Calls
 * that show something do nothing until the package has started.
 */
#include "services/AdsManager.h"

#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "platform/storage/StoredSettings.h"

#include <algorithm>

namespace moo {

void AdsManager::Awake() {
    hub = GameManager::Instance();
    if (GameManager* manager = hub.Get()) {
        manager->adsManager = this;
        manager->OnBackToMenu.Add(this, &AdsManager::HandleShowVideo);
        // A lambda cannot be removed by its method, so the handle is kept for OnDestroy.
        modeListener = manager->OnChangeGameMode.Add([this](GameManager::EGameMode) { RefreshBanner(); });
    }
    if (HasConsent()) Initilize();
    SortRules(adsOnLevel);
}

void AdsManager::OnDestroy() {
    if (GameManager* manager = hub.Get()) {
        manager->OnBackToMenu.Remove(this, &AdsManager::HandleShowVideo);
        manager->OnChangeGameMode.Remove(modeListener);
    }
}

// A negative maxLevel means no upper limit and goes last: 10, -1, 5 becomes 5, 10, -1. Equal rules
// keep their order.
void AdsManager::SortRules(std::vector<AdsElem>& rules) {
    std::stable_sort(rules.begin(), rules.end(), [](const AdsElem& a, const AdsElem& b) {
        if (a.maxLevel < 0 || b.maxLevel < 0) return a.maxLevel >= 0 && b.maxLevel < 0;
        return a.maxLevel < b.maxLevel;
    });
}

// Needs the order made by SortRules, as the first match wins: with 5, 10, -1, level 7 gets the
// rule for 10 and level 11 the unlimited one. The result points into the vector, or is null when
// no rule reaches the level.
const AdsElem* AdsManager::RuleFor(const std::vector<AdsElem>& sortedRules, int level) {
    const auto rule = std::find_if(sortedRules.begin(), sortedRules.end(),
                                   [level](const AdsElem& r) { return r.maxLevel >= level || r.maxLevel < 0; });
    return rule == sortedRules.end() ? nullptr : &*rule;
}

// The key's presence counts, not its value.
bool AdsManager::HasConsent() const { return StoredSettings::HasKey(USER_CONSENT); }

void AdsManager::AcceptConsent(bool personalised) {
    StoredSettings::SetInt(USER_CONSENT, 1);
    // The choice reaches the package before Initilize starts it.
    if (package) {
        package->SetUserConsent(personalised);
        package->SetCCPAConsent(personalised);
    }
    Initilize();
}

void AdsManager::Initilize() {
    if (!package) return;
    package->Initialize();
    RefreshBanner();
}

void AdsManager::RefreshBanner() {
    if (Started() && !package->IsBannerShown())
        package->ShowBanner(EBannerPosition::Bottom, EBannerSize::AdaptiveFullWidth);
}

// When no video is ready the callback is dropped uncalled, so callers check RewardedVideoReady
// first.
void AdsManager::TryRewardVideo(std::function<void(bool watched)> callback) {
    if (RewardedVideoReady()) package->ShowRewardedVideo(std::move(callback));
}

bool AdsManager::RewardedVideoReady() const { return Started() && package->IsRewardedVideoReady(); }

void AdsManager::TryInterstitialVideo() {
    if (Started() && package->IsInterstitialReady()) package->ShowInterstitial();
}

void AdsManager::HandleShowVideo() {
    const GameManager* manager = hub.Get();
    const PlayerProgressionManager* progression = manager ? manager->PlayerProgression() : nullptr;
    if (progression == nullptr) return;
    const AdsElem* rule = RuleFor(adsOnLevel, progression->CurrentLevel());
    // A ratio under 1 turns these ads off and leaves the counter untouched.
    if (rule == nullptr || rule->adsRatio < 1) return;
    const int counter = StoredSettings::GetInt(ADS_COUNTER, 0);
    // With a ratio of 3, an ad try stores 3, the next three returns count down to 0, and the
    // fourth tries again. The counter restarts even if no ad was ready.
    if (counter <= 0) {
        StoredSettings::SetInt(ADS_COUNTER, rule->adsRatio);
        TryInterstitialVideo();
    } else {
        StoredSettings::SetInt(ADS_COUNTER, counter - 1);
    }
}

}  // namespace moo
