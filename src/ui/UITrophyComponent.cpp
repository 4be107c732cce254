/*
 * Draws one trophy row from the player's saved progress. Init must supply the trophy first;
 * RefreshUI then has RefreshValue compute the value, step and goal text, and passes them to the
 * texts, pictures and slider. Two negative numbers steer the drawing: a negative value means there
 * is no progress to show and leaves the row as it was, while a negative maximum means that all
 * steps are done.
 */
#include "ui/UITrophyComponent.h"

#include "core/GameAccess.h"
#include "economy/IntExtensions.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/UnlockSystem.h"
#include "economy/WalletManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "ui/TrophyComponent.h"

namespace moo {
namespace {

std::string Compact(int value) { return IntExtensions::ToMillennialNotationString(value, "##0.##"); }

void SetAlpha(UIImage* image, float alpha) {
    if (image) image->color.a = alpha;
}

}  // namespace

int UITrophyComponent::PlayerValue(const TrophyComponent& trophy) {
    const PlayerProgressionManager* progression = Game::Progression();
    const WalletManager* wallet = Game::Wallet();
    // Both managers are needed for a value. A missing unlock system only makes the unlocked count
    // 0.
    if (progression == nullptr || wallet == nullptr) return -1;
    const UnlockSystem* unlocks = UnlockSystem::Instance();
    return TrophyComponent::ProgressValue(trophy.UnlockType, progression->ProgressionData(), wallet->Record(),
                                          unlocks ? unlocks->UnlockedCount() : 0);
}

void UITrophyComponent::Init(std::shared_ptr<const TrophyComponent> shown) {
    trophy = std::move(shown);
    // A single threshold would divide by zero: its one step is then the whole rise.
    const std::size_t steps = trophy ? trophy->UnlockValues.size() : 0;
    // With minAlpha 0.5 and three thresholds the step is 0.25, so indices 0, 1 and 2 give 0.5,
    // 0.75 and 1.
    deltaAlpha = steps > 1 ? (1.f - minAlpha) / static_cast<float>(steps - 1) : 1.f - minAlpha;
}

void UITrophyComponent::RefreshValue() {
    // The trophy is used without a test here; RefreshUI checks it before calling.
    const int value = PlayerValue(*trophy);
    // Stored even when negative, because RefreshUI tests it to decide whether to go on.
    currentValue = value;
    // A kind without a progress value keeps the step it showed.
    if (value < 0) return;
    const TrophyComponent::Step step = trophy->NextStep(value);
    currentIndex = step.index;
    maxValue = step.maxValue;
    // A completed trophy has no next threshold, so its text names the last one, or 0 if the list
    // is empty.
    const int target = maxValue >= 0 ? maxValue : (trophy->UnlockValues.empty() ? 0 : trophy->UnlockValues.back());
    description = trophy->GoalText(target);
}

void UITrophyComponent::RefreshUI() {
    if (!trophy) return;
    RefreshValue();
    // No progress value: the row keeps its step and its texts.
    if (currentValue < 0) return;
    if (titleText) titleText->text = Localize(trophy->Title);
    if (descriptionText) descriptionText->text = description;

    const std::vector<UITrophyData>& levels = uiTrophyLevel.uiTrophy;
    // An index outside the configured levels selects the completed picture and, further down,
    // leaves the slider's colour alone.
    const bool stepShown = currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < levels.size();
    const std::string& skin =
        stepShown ? levels[static_cast<std::size_t>(currentIndex)].trophySkin : uiTrophyLevel.trophyCompletedSkin;
    if (skinUpTrophy) skinUpTrophy->sprite = skin;
    if (skinBackTrophy) skinBackTrophy->sprite = skin;

    if (activeAlphaMod) {
        // The fallback to the row's own image is looked up once and then kept.
        if (backgroundImage == nullptr) backgroundImage = GetComponent<UIImage>();
        const float alpha = minAlpha + deltaAlpha * static_cast<float>(currentIndex);
        SetAlpha(backgroundImage.Get(), alpha);
        SetAlpha(skinUpTrophy.Get(), alpha);
    }

    if (maxValue < 0) {
        if (levelSlider) levelSlider->Object().SetActive(false);
        if (sliderText) {
            sliderText->text = Localize(WordIDs::Trophy_CompletedID);
            sliderText->autoSize = true;
        }
    } else {
        // Shown again explicitly, since an earlier refresh may have hidden the slider for a
        // completed trophy.
        if (levelSlider) levelSlider->Object().SetActive(true);
        // The bar covers only the stretch between two thresholds, while the text shows the full
        // numbers. With thresholds 10 and 50 and a value of 20, the bar stands at (20 - 10) / 40 =
        // 0.25 and the text compares 20 with 50.
        const int previous = currentIndex > 0 ? trophy->UnlockValues[static_cast<std::size_t>(currentIndex - 1)] : 0;
        const float span = static_cast<float>(maxValue - previous);
        // Thresholds that do not rise would make the span zero or negative; the bar is then empty
        // instead of dividing by it.
        if (levelSlider) levelSlider->SetValue(span > 0.f ? static_cast<float>(currentValue - previous) / span : 0.f);
        if (sliderText) sliderText->text = Compact(currentValue) + "/" + Compact(maxValue);
        if (sliderColor && stepShown) sliderColor->color = levels[static_cast<std::size_t>(currentIndex)].trophyColor;
    }

    if (skinUpTrophy) {
        const float steps = static_cast<float>(trophy->UnlockValues.size());
        // One is added on both sides so that the first step already shows part of the picture:
        // with three thresholds, index 0 fills 1/4 and index 1 fills 2/4. With the option off the
        // picture is full.
        skinUpTrophy->fillAmount = activeFilledSkin ? static_cast<float>(currentIndex + 1) / (steps + 1.f) : 1.f;
    }
}

}  // namespace moo
