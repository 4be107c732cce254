#include "ui/UICoinCounter.h"

#include "core/GameManager.h"
#include "economy/IntExtensions.h"
#include "economy/WalletManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"

namespace moo {
namespace {

WalletManager* Wallet() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GetWalletManager() : nullptr;
}

}  // namespace

void UICoinCounter::OnEnable() {
    if (WalletManager* wallet = Wallet()) wallet->RegisterToFreeChange(this, &UICoinCounter::UpdateCounter);
}

void UICoinCounter::OnDisable() {
    if (WalletManager* wallet = Wallet()) wallet->UnregisterToFreeChange(this, &UICoinCounter::UpdateCounter);
}

void UICoinCounter::UpdateCounter(int value) {
    if (textField) textField->text = "<sprite=0> " + IntExtensions::ToMillennialNotationString(value, "##0.##");
}

void UICoinCounter::Bounce() {
    if (bouncing) return;
    bouncing = true;
    const Handle<UICoinCounter> self(this);
    Tween::PunchScale(&Object(), Vector3::One() * bounceScale, bounceDuration, 2, 1.f).OnComplete([self] {
        if (UICoinCounter* counter = self.Get()) counter->bouncing = false;
    });
}

Vector3 UICoinCounter::WorldPosition() const {
    const auto* rect = GetComponent<RectTransform>();
    const Camera* camera = Camera::Main();
    if (rect == nullptr || camera == nullptr) return GetTransform().Position();
    const Vector2 centre = rect->ScreenRect().Center();
    Vector3 world = camera->ScreenToWorldPoint({centre.x, centre.y, 0.f});
    world.z = 0.f;
    return world;
}

}  // namespace moo
