// The unlock system in a small game scene: skin buttons with their locked and unlocked controls, the
// achievement and locked-item popups, the wallet and the progression whose load handlers feed it,
// and "ulk.json" in a data folder of its own.

#include "game/core/GameFlowFixture.h"

#include "economy/SaveFile.h"
#include "economy/UnlockSystem.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "ui/UIAchievementPopup.h"
#include "ui/UIInteractableBuyButton.h"
#include "ui/UILockedPopup.h"
#include "ui/UISkinButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace moo::test {
namespace {

using Item = UnlockSystem::Unlockable;

// Makes an item that unlocks at `value`, which is the price when the kind is Buy. Every item gets
// the same item description, so the popup tests can compare against one known text. The linked
// button stays unset here, since Start fills it in once the button exists.
Item Goal(EUnlockType type, int value, WordIDs text = WordIDs::Goal_CoinsCollectedID) {
    Item item;
    item.unlockType = type;
    item.unlockValue = value;
    item.unlockDescription = text;
    item.itemDescription = WordIDs::Ability_CASpeedID;
    return item;
}

// Start may be called again within a test. The data folder outlives the scene, so a second call
// acts as a restart of the game that reads the "ulk.json" left by the first.
class UnlockSystemTest : public GameFlowFixture {
protected:
    UnlockSystemTest() { Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly); }
    ~UnlockSystemTest() override {
        // The scene goes first, so none of its popups or buttons is alive when the language is
        // loaded again.
        scene.reset();
        Localization::Reload();
    }

    /// The game with one skin button per item, the unlock system woken before the wallet and the
    /// progression as the game scene does it, and its first frame run.
    void Start(std::vector<Item> items, const PlayerProgression& record = {}, std::string itemType = "Cows") {
        // This destroys the scene of an earlier Start, so pointers a test took from it are dead
        // afterwards. The members are all set anew below.
        scene = std::make_unique<Scene>("Test");
        Scene::SetCurrent(scene.get());
        buttons.clear();
        // Sized before any button is made, because each button keeps the address of its counter.
        // Resizing the vector later would leave those addresses dangling.
        selections.assign(items.size(), 0);
        Scene::BuildScope build(*scene);
        SceneObject* managerObject = scene->CreateObject("GameManager");
        manager =
            managerObject->AddComponent<GameManager>([](GameManager& m) { m.currentPhase = EGameState::MainMenu; });
        ui = managerObject->CreateChild("UI")->AddComponent<UIManager>();
        BuildPopups();
        for (std::size_t i = 0; i < items.size(); ++i) {
            buttons.push_back(SkinButton(itemType, static_cast<int>(i)));
            // The link is the object's name, "Skin 0" with a space, while the button's `itemName`
            // is "Skin0" without one. Unlock events carry the first, the buy button shows the
            // second.
            items[i].linkedButton = buttons.back()->Object().Name();
        }
        unlocks = scene->CreateObject("UnlockSystem")->AddComponent<UnlockSystem>([&](UnlockSystem& u) {
            u.unlockables = std::move(items);
        });
        // Counts by `buttons`, since `items` has been moved into the unlock system by now.
        for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->FollowUnlocks(*unlocks, static_cast<int>(i));
        wallet = managerObject->CreateChild("Wallet")->AddComponent<WalletManager>([](WalletManager& w) {
            // The third value is the coin balance, from which the purchase test pays.
            w.SetPlayerWallet(PlayerWallet{0, 0, 5000, 10, 0});
        });
        progression = managerObject->CreateChild("Progression")
                          ->AddComponent<PlayerProgressionManager>(
                              [&](PlayerProgressionManager& p) { p.SetProgressionData(record); });
        managerObject->CreateChild("Skins")->AddComponent<SkinManager>();
        // Goals can be met by the values that the wallet and the progression report as they load,
        // so the unlock system has to be awake before them. In another order a goal already
        // reached could be missed.
        scene->Wake(*manager);
        scene->Wake(*unlocks);
        scene->Wake(*ui);
        scene->Wake(*wallet);
        scene->Wake(*progression);
    }

    // Needs `selections` to hold an entry for `index` already, so it is called from Start after
    // the counters are sized.
    UISkinButton* SkinButton(const std::string& itemType, int index) {
        SceneObject* root = scene->CreateObject("Skin " + std::to_string(index));
        root->AddComponent<RectTransform>();
        auto control = [&](const char* name) {
            SceneObject* o = root->CreateChild(name);
            o->AddComponent<RectTransform>();
            o->AddComponent<UIImage>();
            return o->AddComponent<UIButton>();
        };
        UIButton* unlocked = control("Unlocked");
        UIButton* locked = control("Locked");
        int* selected = &selections[static_cast<std::size_t>(index)];
        // The counter hangs on the click of the unlocked control, so an automatic selection is
        // counted just as a tap by the player would be.
        unlocked->onClick.AddPersistent([selected] { ++*selected; });
        return root->AddComponent<UISkinButton>([&](UISkinButton& s) {
            s.buttonDefault = unlocked;
            s.buttonLocked = locked;
            s.itemType = itemType;
            s.itemName = "Skin" + std::to_string(index);
            s.overrideSprite = "cow/cow_full";
        });
    }

    static UIText* Text(SceneObject& parent, const char* name) {
        SceneObject* o = parent.CreateChild(name);
        o->AddComponent<RectTransform>();
        return o->AddComponent<UIText>();
    }
    static SceneObject& HiddenPanel(SceneObject& holder) {
        SceneObject* panel = holder.CreateChild("Panel");
        panel->AddComponent<RectTransform>();
        // Without an animation the panel shows and hides at once, so the tests can ask for its
        // visibility without running frames.
        panel->AddComponent<UIPanel>([](UIPanel& p) { p.animation = UIPanel::EAnimation::None; });
        panel->SetActive(false);
        return *panel;
    }

    // Relies on `ui` being set, as the finished popups are stored in it. Each popup gets its own
    // hidden panel, and the purchase button sits inside the panel of the locked-item popup, next
    // to the two texts.
    void BuildPopups() {
        SceneObject* achievement = scene->CreateObject("Achievement");
        achievement->AddComponent<RectTransform>();
        UIText* achieved = Text(HiddenPanel(*achievement), "Text");
        ui->achievementPopup =
            achievement->AddComponent<UIAchievementPopup>([&](UIAchievementPopup& a) { a.textField = achieved; });

        SceneObject* locked = scene->CreateObject("Locked");
        locked->AddComponent<RectTransform>();
        SceneObject& panel = HiddenPanel(*locked);
        SceneObject* purchase = panel.CreateChild("Purchase");
        purchase->AddComponent<RectTransform>();
        UIButton* buy = purchase->AddComponent<UIButton>();
        UIText* price = Text(*purchase, "Price");
        auto* button = purchase->AddComponent<UIInteractableBuyButton>([&](UIInteractableBuyButton& b) {
            b.buyButton = buy;
            b.costField = price;
        });
        UIText* goal = Text(panel, "Goal");
        UIText* about = Text(panel, "About");
        ui->lockedPopup = locked->AddComponent<UILockedPopup>([&](UILockedPopup& l) {
            l.interactableButton = button;
            l.descriptionField = goal;
            l.itemDescriptionText = about;
        });
    }

    bool Unlocked(std::size_t i) const { return buttons[i]->Unlocked(); }
    std::string Achieved() const { return ui->achievementPopup->textField->text; }
    // The panel starts out inactive, so the search has to include inactive children. Otherwise it
    // would find nothing in just the case where the notice is not shown.
    bool AchievementShown() const {
        return ui->achievementPopup->Object().GetComponentInChildren<UIPanel>(true)->IsVisible();
    }
    /// What the locked-item popup says after a tap on the item's locked button.
    std::string PopupGoal(std::size_t i) {
        // The tap fills the popup anew, so calling this again after a change of progress or
        // language returns the new text.
        buttons[i]->buttonLocked->onClick.Invoke();
        return ui->lockedPopup->descriptionField->text;
    }
    // Reads the file itself and not the unlock system's memory, so it proves what was written. The
    // outcome of the load is ignored: with no file the record keeps its default, which has no
    // list.
    std::optional<std::vector<std::int32_t>> SavedList() const {
        UnlockedSaveData record;
        SaveFile<UnlockedSaveData>("ulk.json").Load(record);
        return record.unlocked;
    }

    UnlockSystem* unlocks = nullptr;
    std::vector<UISkinButton*> buttons;
    /// How many times each skin was selected through its unlocked button.
    std::vector<int> selections;
};

TEST_F(UnlockSystemTest, AFreshInstallLocksEveryItemButThoseUnlockedFromTheStart) {
    // The third item has a number cast to the enum that stands for no kind the system handles,
    // which tests the fallback.
    Start({Goal(EUnlockType::OrbDestroyed, 500), Goal(EUnlockType::Buy, -1), Goal(static_cast<EUnlockType>(40), 5),
           Goal(EUnlockType::Buy, 300)});
    EXPECT_FALSE(Unlocked(0));
    EXPECT_TRUE(Unlocked(1));  // a purchase with a negative price
    EXPECT_TRUE(Unlocked(2));  // a kind the game does not know
    EXPECT_FALSE(Unlocked(3));
    // Items 1 and 2 are open but not counted, because the count covers unlocks that were recorded,
    // not items that are open by their own settings.
    EXPECT_EQ(unlocks->UnlockedCount(), 0);
    EXPECT_FALSE(unlocks->SaveData().has_value());
    EXPECT_EQ(unlocks->SavePath(), dataDir.string() + "/ulk.json");
    EXPECT_EQ(buttons[3]->Unlockable(), &unlocks->unlockables[3]);
    EXPECT_EQ(buttons[3]->UnlockID(), 3);
    EXPECT_FALSE(SavedList().has_value());  // nothing unlocked from the start is written
}

TEST_F(UnlockSystemTest, AGoalReachedInTheLoadedProgressUnlocksWithItsNoticeAndIsKeptAcrossRestarts) {
    PlayerProgression record;
    // Exactly the threshold of the second item and short of the first one's 5000, so one load
    // shows both outcomes.
    record.totCollectedCoins = 1500;
    Item coins = Goal(EUnlockType::CoinsCollected, 1500);
    coins.autoSelectOnUnlock = true;
    Start({Goal(EUnlockType::CoinsCollected, 5000), coins}, record);
    EXPECT_TRUE(Unlocked(1));  // a value equal to the threshold unlocks
    // `autoSelectOnUnlock` clicked the unlocked button once.
    EXPECT_EQ(selections[1], 1);
    EXPECT_TRUE(AchievementShown());
    EXPECT_EQ(Achieved(), "Collect 1.5k coins");
    // The other one shows the progress toward its goal.
    EXPECT_FALSE(Unlocked(0));
    EXPECT_EQ(PopupGoal(0), "Collect 1.5k/5k coins");
    EXPECT_EQ(SavedList(), (std::vector<std::int32_t>{1}));

    // The goal texts follow the language, with their progress.
    Localization::SetLanguage("ru", Localization::EChoice::ThisRunOnly);
    EXPECT_EQ(PopupGoal(0), Localize(WordIDs::Goal_CoinsCollectedID, "1.5k/5k"));
    EXPECT_NE(PopupGoal(0), "Collect 1.5k/5k coins");
    EXPECT_EQ(ui->lockedPopup->itemDescriptionText->text, Localize(WordIDs::Ability_CASpeedID));
    Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly);

    // No progress is passed this time, so the second item can be open only because its index was
    // read from the file.
    Start({Goal(EUnlockType::CoinsCollected, 5000), Goal(EUnlockType::CoinsCollected, 1500)});
    EXPECT_TRUE(Unlocked(1));
    EXPECT_FALSE(AchievementShown());  // read from the file, not reached again
    EXPECT_EQ(unlocks->UnlockedCount(), 1);
}

TEST_F(UnlockSystemTest, CrossingTwoThresholdsUnlocksBothInOrderAndTheNoticeEndsOnTheLaterOne) {
    Start({Goal(EUnlockType::ReachLevel, 5, WordIDs::Goal_ReachLevelID),
           Goal(EUnlockType::ReachLevel, 3, WordIDs::Goal_ReachLevelID),
           Goal(EUnlockType::ReachLevel, 50, WordIDs::Goal_ReachLevelID)});
    // The value 6 passes 5 and 3 but not 50. The items are handled in list order, not by
    // threshold, so the notice ends on item 1 with its level 3 although item 0 had the higher
    // goal.
    unlocks->UpdateAchievements(EUnlockType::ReachLevel, 6);
    EXPECT_TRUE(Unlocked(0));
    EXPECT_TRUE(Unlocked(1));
    EXPECT_FALSE(Unlocked(2));
    EXPECT_EQ(Achieved(), "Reach level 3");
    EXPECT_EQ(SavedList(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(PopupGoal(2), "Reach level 6/50");

    // Unlocked stays unlocked, whatever the value does later.
    unlocks->UpdateAchievements(EUnlockType::ReachLevel, 1);
    EXPECT_TRUE(Unlocked(0));
    // The lower value removed nothing from the record either.
    EXPECT_EQ(unlocks->UnlockedCount(), 2);
}

TEST_F(UnlockSystemTest, WonLevelsAndBoughtUpgradesFeedTheirGoals) {
    Start({Goal(EUnlockType::MatchesWon, 1, WordIDs::Goal_MatchesWonID), Goal(EUnlockType::DamageLevel, 1),
           Goal(EUnlockType::CoinLevel, 1), Goal(EUnlockType::MatchesPlayed, 2)});
    EXPECT_FALSE(Unlocked(0));
    // One call counts as a match won and a match played: the first goal needs 1 win and is met,
    // the last needs 2 matches and is still at 1.
    progression->NextLevel();
    EXPECT_TRUE(Unlocked(0));
    EXPECT_FALSE(Unlocked(3));
    progression->AddLosedMatch();
    EXPECT_TRUE(Unlocked(3));  // one won and one lost
    progression->UpdateDamageMultiplier(true);
    EXPECT_TRUE(Unlocked(1));
    wallet->UpgradeCoinMultiplier(true);
    EXPECT_TRUE(Unlocked(2));
    // The list keeps the order in which the items were unlocked, not the order of their indexes.
    EXPECT_EQ(SavedList(), (std::vector<std::int32_t>{0, 3, 1, 2}));
}

TEST_F(UnlockSystemTest, APurchaseIsNeverReachedByProgressButBoughtThroughThePopup) {
    Start({Goal(EUnlockType::Buy, 1200)});
    // Far above the price of 1200, yet a reported value never meets a goal of the kind Buy. Such
    // an item opens through UnlockAndSave, which the tests call directly or reach through the
    // popup.
    unlocks->UpdateAchievements(EUnlockType::Buy, 100000);
    EXPECT_FALSE(Unlocked(0));
    EXPECT_FALSE(AchievementShown());

    // A purchase has no goal to describe, so the text is empty and the button with the price takes
    // its place.
    EXPECT_EQ(PopupGoal(0), "");
    UIInteractableBuyButton* buy = ui->lockedPopup->interactableButton.Get();
    EXPECT_TRUE(buy->Object().ActiveSelf());
    EXPECT_EQ(buy->Cost(), 1200);
    EXPECT_EQ(buy->costField->text, "<sprite=0> 1.2k");
    EXPECT_EQ(buy->itemName, "Skin0");
    EXPECT_EQ(ui->lockedPopup->itemDescriptionText->text, Localize(WordIDs::Ability_CASpeedID));
    ASSERT_TRUE(buy->Button()->interactable);  // 5000 coins
    buy->Button()->onClick.Invoke();
    // 5000 - 1200 = 3800, so the price was taken once.
    EXPECT_EQ(wallet->FreeCurrency(), 3800);
    EXPECT_TRUE(Unlocked(0));
    EXPECT_FALSE(ui->lockedPopup->Popup()->IsVisible());
    EXPECT_EQ(SavedList(), (std::vector<std::int32_t>{0}));
    // The achievement notice belongs to goals reached by progress, and a purchase does not raise
    // it.
    EXPECT_FALSE(AchievementShown());
}

TEST_F(UnlockSystemTest, AnIndexAlreadySavedChangesNothing) {
    Item item = Goal(EUnlockType::Buy, 10);
    item.autoSelectOnUnlock = true;
    Start({item});
    // The first call records the index, selects the skin and saves. The two calls below find an
    // index that is already recorded and one past the end of the list, and neither changes the
    // count or the file.
    unlocks->UnlockAndSave(0);
    EXPECT_EQ(selections[0], 1);
    unlocks->UnlockAndSave(0);
    EXPECT_EQ(selections[0], 1);  // not selected again
    unlocks->UnlockAndSave(7);    // no such item
    EXPECT_EQ(unlocks->UnlockedCount(), 1);
    EXPECT_EQ(SavedList(), (std::vector<std::int32_t>{0}));
}

TEST_F(UnlockSystemTest, AnUnlockIsToldOnceWithItsButtonsNameAndTheNewCount) {
    Start({Goal(EUnlockType::Buy, 10), Goal(EUnlockType::MatchesWon, 3, WordIDs::Goal_MatchesWonID)});
    std::vector<std::string> names;
    std::vector<std::pair<EUnlockType, int>> progress;
    unlocks->OnItemUnlocked.Add([&](std::string_view name) { names.emplace_back(name); });
    unlocks->OnProgress.Add([&](EUnlockType type, int value) { progress.emplace_back(type, value); });
    unlocks->UnlockAndSave(0);
    // The repeat must add neither a name nor a progress entry to the lists compared below.
    unlocks->UnlockAndSave(0);
    unlocks->UpdateAchievements(EUnlockType::MatchesWon, 3);
    EXPECT_EQ(names, (std::vector<std::string>{"Skin 0", "Skin 1"}));
    // Two things are reported here. A value passed to UpdateAchievements is told under its own
    // kind before the unlock it causes, and each new unlock is told under Buy with the number of
    // items unlocked so far. That is why the second item, a MatchesWon goal, ends with Buy and 2.
    EXPECT_EQ(progress, (std::vector<std::pair<EUnlockType, int>>{
                            {EUnlockType::Buy, 1}, {EUnlockType::MatchesWon, 3}, {EUnlockType::Buy, 2}}));
}

TEST_F(UnlockSystemTest, AComingSoonItemStaysLockedAndAnUnlockInEndlessDoesNotSelect) {
    // A threshold of 0 would be met by any value, so it is the kind alone that keeps this item
    // locked.
    Item later = Goal(EUnlockType::ComingSoon, 0, WordIDs::ComingSoonID);
    Item endless = Goal(EUnlockType::ReachEndlessLevel, 120, WordIDs::Goal_ReachEndlessLevelID);
    endless.autoSelectOnUnlock = true;
    Start({later, endless});
    unlocks->UpdateAchievements(EUnlockType::ComingSoon, 1000000);
    EXPECT_FALSE(Unlocked(0));
    // Set before the goal is met, because the mode at the moment of the unlock decides whether the
    // skin is selected.
    manager->SetGameMode(GameManager::EGameMode::Endless);
    unlocks->UpdateAchievements(EUnlockType::ReachEndlessLevel, 120);
    EXPECT_TRUE(Unlocked(1));
    // The item is open and asks to be selected, but in Endless the automatic click is left out.
    EXPECT_EQ(selections[1], 0);
}

TEST_F(UnlockSystemTest, ACorruptFileLocksEverythingAgainAndTheNextUnlockRewritesIt) {
    // Cut off in the middle of the list. The 0 and 1 before the break must not be taken over, so
    // the file counts as a whole or not at all. The temporary stream closes at the end of the
    // statement, so the text is on disk before Start reads it.
    std::ofstream(dataDir / "ulk.json") << "{\"unlocked\": [0, 1";
    Start({Goal(EUnlockType::Buy, 10), Goal(EUnlockType::Buy, 20), Goal(EUnlockType::Buy, -1)});
    EXPECT_FALSE(Unlocked(0));
    EXPECT_FALSE(Unlocked(1));
    EXPECT_TRUE(Unlocked(2));
    ASSERT_TRUE(unlocks->SaveData().has_value());  // an empty record, ready for the next unlock
    EXPECT_EQ(unlocks->UnlockedCount(), 0);
    unlocks->UnlockAndSave(1);
    // Only the new index: the file was replaced, and nothing of the damaged text was carried over.
    EXPECT_EQ(SavedList(), (std::vector<std::int32_t>{1}));

    // Starts again to show that the rewritten file can be read.
    Start({Goal(EUnlockType::Buy, 10), Goal(EUnlockType::Buy, 20), Goal(EUnlockType::Buy, -1)});
    EXPECT_FALSE(Unlocked(0));
    EXPECT_TRUE(Unlocked(1));
}

TEST_F(UnlockSystemTest, ASavedIndexThatNamesNoItemIsIgnored) {
    // With two items, 9 lies past the end and -3 below the start, so only the 0 can open anything.
    SaveFile<UnlockedSaveData>("ulk.json").Save(UnlockedSaveData{std::vector<std::int32_t>{0, 9, -3}});
    Start({Goal(EUnlockType::Buy, 10), Goal(EUnlockType::Buy, 20)});
    EXPECT_TRUE(Unlocked(0));
    EXPECT_FALSE(Unlocked(1));
    unlocks->UnlockAndSave(1);
    EXPECT_EQ(SavedList(), (std::vector<std::int32_t>{0, 9, -3, 1}));  // kept as it was, for a later version
}

TEST_F(UnlockSystemTest, AnItemBehindALevelSaysSoUntilThatLevelIsPassed) {
    PlayerProgression record;
    // The same number as the button's level below: standing on level 20 is not enough, it has to
    // be passed, which NextLevel does.
    record.normalLevel = 20;
    Start({Goal(EUnlockType::Buy, 500)}, record);
    buttons[0]->unlockOnLevel = 20;  // as the scene configures it, before the items reach their buttons
    // Hands the items to their buttons again, so that the level set after Start takes effect.
    unlocks->RefreshUI();
    EXPECT_EQ(PopupGoal(0), "Reach level 20");
    EXPECT_FALSE(ui->lockedPopup->interactableButton->Object().ActiveSelf());  // it only informs
    progression->NextLevel();
    // With the level passed the item is a plain purchase again: no goal text, and the buy button
    // is back.
    EXPECT_EQ(PopupGoal(0), "");
    EXPECT_TRUE(ui->lockedPopup->interactableButton->Object().ActiveSelf());
}

TEST_F(UnlockSystemTest, OnlyWeaponsAndCowsDescribeThemselves) {
    Start({Goal(EUnlockType::Buy, 500)}, {}, "Backgrounds");
    // Called for its tap. The goal text it returns does not matter here.
    PopupGoal(0);
    // The item does have a description, so the empty text comes from the button's item type.
    EXPECT_EQ(ui->lockedPopup->itemDescriptionText->text, "");
    Start({Goal(EUnlockType::Buy, 500)}, {}, "Weapons");
    PopupGoal(0);
    EXPECT_EQ(ui->lockedPopup->itemDescriptionText->text, Localize(WordIDs::Ability_CASpeedID));
}

}  // namespace
}  // namespace moo::test
