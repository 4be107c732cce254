#include "ui/UISkinButton.h"

#include "core/GameManager.h"
#include "economy/SkinManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace moo {
namespace {

const std::string* RaritySprite(const std::vector<std::string>& sprites, ESkinRarity rarity) {
    const auto index = static_cast<std::size_t>(rarity);
    return index < sprites.size() ? &sprites[index] : nullptr;
}

}  // namespace

void UISkinButton::Awake() {
    if (selection && selection->sprite.empty() && buttonDefault)
        if (const auto* image = buttonDefault->GetComponent<UIImage>()) selection->sprite = image->sprite;
}

void UISkinButton::Start() {
    const GameManager* manager = GameManager::Instance();
    const SkinManager* skins = manager ? manager->GetSkinManager() : nullptr;
    if (skins == nullptr) return;
    if (const std::string* locked = RaritySprite(skins->rarityLockSprite, rarity); locked && lockImage)
        lockImage->sprite = *locked;
    if (const std::string* unlocked = RaritySprite(skins->rarityUnlockSprite, rarity); unlocked && unlockImage)
        unlockImage->sprite = *unlocked;
    // Nothing is announced as coming yet: the goals that would say so arrive with the trophies.
    if (comingSoonText) comingSoonText->SetActive(false);
}

void UISkinButton::SetUnlocked(bool value, bool canAutoSelect) {
    if (buttonDefault) buttonDefault->Object().SetActive(value);
    if (buttonLocked) buttonLocked->Object().SetActive(!value);
    const GameManager* manager = GameManager::Instance();
    if (canAutoSelect && buttonDefault && manager && manager->GameMode() == GameManager::EGameMode::Normal)
        buttonDefault->onClick.Invoke();
}

void UISkinButton::SetHighlighted(bool value) {
    if (selection) selection->Object().SetActive(value);
}

bool UISkinButton::Highlighted() const { return selection && selection->Object().ActiveSelf(); }

}  // namespace moo
