/*
 * Turns the counter's screen anchor into a play-field point, publishes it through the wallet, then
 * reacts to three wallet signals: a changed balance rewrites the text, a collected coin shows the
 * panel for a while, an arrived coin punches the scale. What is hooked up on waking is unhooked on
 * destruction. Auto-hiding is switched on by the first show made while the component is enabled
 * and switched off again on disabling.
 */
#include "ui/UICoinCounter.h"

#include "core/GameAccess.h"
#include "core/GameManager.h"
#include "economy/IntExtensions.h"
#include "economy/WalletManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "presentation/CameraManager.h"

namespace moo {

void UICoinCounter::Awake() {
    const GameManager* manager = GameManager::Instance();
    const Camera* camera = manager && manager->MainCamera() ? manager->MainCamera() : Camera::Main();
    const auto* rect = GetComponent<RectTransform>();
    if (camera && rect) {
        // The anchor doubles as a viewport position, so moving it in the scene moves the coins'
        // target too.
        worldPosition = camera->ViewportToWorldPoint({rect->anchorMax.x, rect->anchorMax.y, 0.f});
        // The camera stands at its menu height now; coins fly while it is at its play height.
        if (const CameraManager* cameras = manager ? manager->GetCameraManager() : nullptr)
            worldPosition.y -= cameras->MainMenuToGameplayYDiff();
        worldPosition.z = 0.f;
    }
    // Added after z is zeroed, so the point ends at the offset's own depth, 0.1 by default.
    worldPosition += pivotOffset;
    UICounterVisualization::Awake();
    counterField = Object().GetComponentInChildren<UIText>(true);
    if (WalletManager* wallet = Game::Wallet()) {
        wallet->coinCounterPosition = worldPosition;
        wallet->RegisterToFreeChange(this, &UICoinCounter::UpdateUI);
        wallet->OnCoinCollected.Add(this, &UICoinCounter::TemporaryShow);
        wallet->OnCoinArrived.Add(this, &UICoinCounter::Bounce);
    }
}

void UICoinCounter::OnDestroy() {
    if (WalletManager* wallet = Game::Wallet()) {
        wallet->UnregisterToFreeChange(this, &UICoinCounter::UpdateUI);
        wallet->OnCoinCollected.Remove(this, &UICoinCounter::TemporaryShow);
        wallet->OnCoinArrived.Remove(this, &UICoinCounter::Bounce);
    }
    UICounterVisualization::OnDestroy();
}

void UICoinCounter::UpdateUI(int currentCollected) {
    if (element && !element->IsVisible()) TemporaryShow();
    if (counterField) counterField->text = IntExtensions::ToMillennialNotationString(currentCollected, "##0.##");
}

void UICoinCounter::TemporaryShow() {
    // Outside its phases the counter is up for good.
    if (!Enabled() || !element) return;
    if (!element->autoHide) element->SetAutoHide(true, showTime);
    element->Show();
}

void UICoinCounter::OnDisable() {
    if (element) {
        // A pending hide is dropped before the base class runs, or it could still take away a
        // counter that is to stay up.
        element->CancelAutoHide();
        element->SetAutoHide(false, showTime);
    }
    UICounterVisualization::OnDisable();
}

void UICoinCounter::Bounce() {
    // Coins landing during a punch are ignored: with the default 0.15 s, one arriving 0.1 s after
    // the first adds nothing.
    if (bouncing) return;
    bouncing = true;
    // The tween may finish after this component is gone, so the callback holds a handle rather
    // than a bare pointer.
    const Handle<UICoinCounter> self(this);
    Tween::PunchScale(&Object(), punch, duration, vibrato, elasticity).OnComplete([self] {
        if (UICoinCounter* counter = self.Get()) counter->bouncing = false;
    });
}

}  // namespace moo
