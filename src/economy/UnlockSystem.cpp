/*
 * Keeps the locked state of the items in step with the saved record and with the progress reported
 * by the game. Awake marks the saved items, opens those that need no unlocking and announces all
 * states. After that UpdateAchievements compares each new value with the goals and hands reached
 * ones to UnlockAndSave, which records, saves and announces. The last progress shown for each item
 * is remembered, so that goal texts can be built again in another language.
 */
#include "economy/UnlockSystem.h"

#include "economy/IntExtensions.h"
#include "platform/core/Log.h"
#include "platform/locale/Localization.h"

#include <algorithm>

namespace moo {
namespace {

std::string Compact(int value) { return IntExtensions::ToMillennialNotationString(value, "##0.##"); }

}  // namespace

int UnlockSystem::Unlockable::GetCost() const { return unlockType == EUnlockType::Buy ? unlockValue : -1; }

// With a threshold of 10, a value of 3 gives the goal "3/10" and -1 gives "10".
std::string UnlockSystem::Unlockable::GetDescription(int currentValue) const {
    if (unlockType == EUnlockType::Buy) return "";
    const std::string goal =
        currentValue < 0 ? Compact(unlockValue) : Compact(currentValue) + "/" + Compact(unlockValue);
    return TextFormat::Format(Localize(unlockDescription), goal);
}

// A Buy item priced -1 is open at once, while one priced 0 stays locked until it is unlocked.
bool UnlockSystem::Unlockable::UnlockedFromStart() const {
    return (unlockType == EUnlockType::Buy && unlockValue < 0) || !IsKnown(unlockType);
}

void UnlockSystem::Awake() {
    saveFile.emplace("ulk.json");
    savePath = saveFile->Path();
    UnlockedSaveData loaded;
    const ESaveOutcome outcome = saveFile->Load(loaded);
    if (outcome == ESaveOutcome::Success && loaded.unlocked && !loaded.unlocked->empty()) {
        // An index beyond the list stays in the record, so the next save does not lose it.
        for (const std::int32_t index : *loaded.unlocked) {
            if (index >= 0 && static_cast<std::size_t>(index) < unlockables.size())
                unlockables[static_cast<std::size_t>(index)].unlocked = true;
            else
                Log::Warning("{}: unlock index {} names no item; it is kept but ignored", savePath, index);
        }
        saveData = std::move(loaded);
    } else if (outcome == ESaveOutcome::Error) {
        // The file is overwritten by the next unlock.
        saveData = UnlockedSaveData{};
    }
    // These items are opened in memory only and never enter the record here, so UnlockedCount
    // leaves them out.
    for (Unlockable& item : unlockables)
        if (item.UnlockedFromStart()) item.unlocked = true;
    // Sized before the language listener is added, because OnLanguageChanged reads it by item
    // index without a check.
    shownProgress.assign(unlockables.size(), -1);
    RefreshUI();
    Localization::OnLanguageChanged.Add(this, &UnlockSystem::OnLanguageChanged);
    Singleton<UnlockSystem>::Awake();
}

// The language event is static and outlives this object; a listener left on it would be called
// after destruction.
void UnlockSystem::OnDestroy() { Localization::OnLanguageChanged.Remove(this, &UnlockSystem::OnLanguageChanged); }

void UnlockSystem::OnLanguageChanged() {
    for (std::size_t i = 0; i < unlockables.size(); ++i)
        if (!unlockables[i].unlocked) ShowProgress(static_cast<int>(i), shownProgress[i]);
}

void UnlockSystem::RefreshUI() {
    for (std::size_t i = 0; i < unlockables.size(); ++i) {
        const int index = static_cast<int>(i);
        OnItemStateShown.Invoke(index, unlockables[i].unlocked, false);
        if (!unlockables[i].unlocked) ShowProgress(index, -1);
    }
}

std::string UnlockSystem::ShownGoal(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= unlockables.size()) return "";
    const auto at = static_cast<std::size_t>(index);
    return unlockables[at].GetDescription(at < shownProgress.size() ? shownProgress[at] : -1);
}

// The value is stored first because ShownGoal builds the text from the stored one.
void UnlockSystem::ShowProgress(int index, int value) {
    if (static_cast<std::size_t>(index) < shownProgress.size()) shownProgress[static_cast<std::size_t>(index)] = value;
    OnItemGoalShown.Invoke(index, ShownGoal(index));
}

// For a goal of 10, a value of 4 refreshes the text and 12 unlocks the item. Items already
// unlocked are passed over, so a goal is not announced again when its value keeps rising.
void UnlockSystem::UpdateAchievements(EUnlockType unlockType, int value) {
    OnProgress.Invoke(unlockType, value);
    for (std::size_t i = 0; i < unlockables.size(); ++i) {
        const Unlockable& item = unlockables[i];
        if (item.unlockType != unlockType || item.unlocked) continue;
        const int index = static_cast<int>(i);
        if (value >= item.unlockValue) {
            // A price is paid through the popup, never reached by progress; coming soon is never reached.
            if (unlockType == EUnlockType::Buy || unlockType == EUnlockType::ComingSoon) continue;
            OnGoalReached.Invoke(item.GetDescription(-1));
            UnlockAndSave(index);
        } else {
            ShowProgress(index, value);
        }
    }
}

void UnlockSystem::Save() const {
    if (saveFile && saveData) saveFile->Save(*saveData);
}

// The duplicate test returns before the save and the events, so a repeated call does nothing and
// each index is recorded once. The events come last, when the item's flag and the count are
// already up to date.
void UnlockSystem::UnlockAndSave(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= unlockables.size()) {
        Log::Warning("unlock: no item at index {}", index);
        return;
    }
    if (!saveData) saveData = UnlockedSaveData{};
    if (!saveData->unlocked) saveData->unlocked.emplace();
    std::vector<std::int32_t>& list = *saveData->unlocked;
    if (std::find(list.begin(), list.end(), index) != list.end()) return;
    list.push_back(index);
    if (saveFile) saveFile->Save(*saveData);
    Unlockable& item = unlockables[static_cast<std::size_t>(index)];
    item.unlocked = true;
    OnItemStateShown.Invoke(index, true, item.autoSelectOnUnlock);
    OnItemUnlocked.Invoke(item.linkedButton);
    // Raised directly and not through UpdateAchievements, as the value here is a number of items
    // and not a price to compare.
    OnProgress.Invoke(EUnlockType::Buy, UnlockedCount());
}

int UnlockSystem::UnlockedCount() const {
    return saveData && saveData->unlocked ? static_cast<int>(saveData->unlocked->size()) : 0;
}

}  // namespace moo
