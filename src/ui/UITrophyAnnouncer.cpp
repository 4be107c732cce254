/*
 * Compares each progress report with the step last seen for every trophy of the panel and pops up
 * the goal just reached. Start records the current steps before it subscribes, so progress made
 * earlier is not announced.
 */
#include "ui/UITrophyAnnouncer.h"

#include "core/GameAccess.h"
#include "economy/UnlockSystem.h"
#include "ui/TrophyComponent.h"
#include "ui/UIAchievementPopup.h"
#include "ui/UIManager.h"
#include "ui/UITrophyComponent.h"
#include "ui/UITrophyPanel.h"

namespace moo {

void UITrophyAnnouncer::Start() {
    // The loads at start report the values already reached; the steps are taken from here on.
    if (trophyPanel)
        for (const auto& trophy : trophyPanel->trophyComponent)
            reachedSteps.push_back(trophy->NextStep(UITrophyComponent::PlayerValue(*trophy)).index);
    // The handle is kept so that OnDestroy unsubscribes from this same system, or does nothing if
    // it is gone.
    followed = UnlockSystem::Instance();
    if (UnlockSystem* unlocks = followed.Get()) unlocks->OnProgress.Add(this, &UITrophyAnnouncer::OnProgress);
}

void UITrophyAnnouncer::OnDestroy() {
    if (UnlockSystem* unlocks = followed.Get()) unlocks->OnProgress.Remove(this, &UITrophyAnnouncer::OnProgress);
}

void UITrophyAnnouncer::OnProgress(EUnlockType type, int value) {
    if (trophyPanel == nullptr) return;
    const auto& trophies = trophyPanel->trophyComponent;
    // The two lists are matched by position; the second bound covers trophies added to the panel
    // after Start.
    for (std::size_t i = 0; i < trophies.size() && i < reachedSteps.size(); ++i) {
        const TrophyComponent& trophy = *trophies[i];
        if (trophy.UnlockType != type) continue;
        const int step = trophy.NextStep(value).index;
        // An equal or lower step is ignored and the record never drops, so a value that falls and
        // rises again is not announced twice.
        if (step <= reachedSteps[i]) continue;
        reachedSteps[i] = step;
        const UIManager* ui = Game::Interface();
        // The index points at the next step, so the one before it was just reached: index 1 takes
        // the first threshold. A jump over several steps announces only the last.
        if (ui && ui->achievementPopup)
            ui->achievementPopup->ShowPopup(trophy.GoalText(trophy.UnlockValues[static_cast<std::size_t>(step - 1)]));
    }
}

}  // namespace moo
