#pragma once
// The items that start locked, each tied to one skin button: unlocked by reaching a goal (coins
// collected, levels won, an upgrade level and so on) or by paying a price. Goals are checked
// whenever a progress value changes; an unlock is announced, shown on its button and saved in
// "ulk.json" as the item's index in the list, so the list keeps its order between versions. The
// buttons and the notice listen to its events; it knows its buttons only by name.

#include "core/Singleton.h"
#include "core/WordIDs.h"
#include "economy/EUnlockType.h"
#include "economy/SaveFile.h"
#include "economy/UnlockedSaveData.h"
#include "platform/core/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

class UnlockSystem : public Singleton<UnlockSystem> {
public:
    struct Unlockable {
        EUnlockType unlockType = EUnlockType::Buy;
        /// The goal's threshold; for Buy, the price.
        int unlockValue = 0;
        /// The scene object name of the skin button that shows the item; empty for none.
        std::string linkedButton;
        /// The goal text, with one "{0}".
        WordIDs unlockDescription = WordIDs::EmptyID;
        WordIDs itemDescription = WordIDs::EmptyID;
        bool autoSelectOnUnlock = false;
        bool unlocked = false;

        /// The price of a Buy item, -1 for the others.
        int GetCost() const;
        /// The goal text: the threshold alone for a value below 0, else "value/threshold"; empty for Buy.
        std::string GetDescription(int currentValue) const;
        std::string ItemDescription() const { return Localize(itemDescription); }
        bool AutoSelectOnUnlock() const { return autoSelectOnUnlock; }
        /// A Buy item with a negative price, or a kind the game does not know.
        bool UnlockedFromStart() const;
    };

    // Scene configuration: the order is the saved one.
    std::vector<Unlockable> unlockables;

    /// A progress value of a kind is now this (the trophies follow it); Buy: the number of unlocked items.
    Event<EUnlockType, int> OnProgress;
    /// An item was unlocked: the name of its button's scene object.
    Event<std::string_view> OnItemUnlocked;
    /// An item's state for its button (index, unlocked); an unlock just made may also select the item.
    Event<int, bool, bool> OnItemStateShown;
    /// A locked item's goal text, with the progress it shows (index, text).
    Event<int, std::string_view> OnItemGoalShown;
    /// A goal was reached: its text, for the achievement notice.
    Event<std::string_view> OnGoalReached;

    /// A progress value of that kind is now value: goals reached unlock, the others show progress.
    void UpdateAchievements(EUnlockType unlockType, int value);
    /// Unlocks the item and saves; an index already saved (or not in the list) changes nothing.
    void UnlockAndSave(int index);
    /// Saves the record again, when there is one.
    void Save() const;
    /// Every item's state and goal text, raised again for the buttons.
    void RefreshUI();
    /// The goal text the item shows now, with its last progress.
    std::string ShownGoal(int index) const;
    /// The number of saved unlocks, 0 while there is no saved record.
    int UnlockedCount() const;
    const std::string& SavePath() const { return savePath; }
    const std::optional<UnlockedSaveData>& SaveData() const { return saveData; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The item's popup data with this progress (-1: the goal alone); kept for a change of language.
    void ShowProgress(int index, int value);
    /// The goal texts again, in the new language, with the progress they last showed.
    void OnLanguageChanged();

    /// By item: the progress its popup data last showed.
    std::vector<int> shownProgress;
    std::string savePath;
    std::optional<SaveFile<UnlockedSaveData>> saveFile;
    std::optional<UnlockedSaveData> saveData;
};

}  // namespace moo
