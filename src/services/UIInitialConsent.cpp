/*
 * Opens the consent panel while the ads manager reports no consent, then hands that manager the
 * player's choice; no answer is kept here.
 */
#include "services/UIInitialConsent.h"

#include "core/GameAccess.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/WebLink.h"
#include "services/AdsManager.h"

namespace moo {
void UIInitialConsent::Awake() {
    if (UIPanel* panel = m_tosPopup.Get()) panel->Object().SetActive(false);
}

void UIInitialConsent::Start() { StartCoroutine(CoAskConsent()); }

Routine UIInitialConsent::CoAskConsent() {
    co_await WaitFrames{1};
    // Looked up after the wait, so a manager that appears during that frame still counts; with
    // none, the panel stays hidden.
    const AdsManager* ads = Game::Ads();
    if (ads != nullptr && !ads->HasConsent())
        if (UIPanel* panel = m_tosPopup.Get()) panel->Show();
}

void UIInitialConsent::AcceptConsent() { Answer(true); }

void UIInitialConsent::AcceptNonPersonalisedConsent() { Answer(false); }

void UIInitialConsent::Answer(bool personalised) {
    // A missing manager or panel skips only its own step.
    if (AdsManager* ads = Game::Ads()) ads->AcceptConsent(personalised);
    if (UIPanel* panel = m_tosPopup.Get()) panel->Hide();
}

void UIInitialConsent::OpenToS() { WebLink::Open(m_termsOfServiceLink); }

void UIInitialConsent::OpenPP() { WebLink::Open(m_privacyPolicyLink); }

bool UIInitialConsent::IsShowing() const {
    const UIPanel* panel = m_tosPopup.Get();
    // Without a panel this is false, so AutoplayPlayer::AnswerAds passes on to the house ads.
    return panel != nullptr && panel->IsVisible();
}

}  // namespace moo
