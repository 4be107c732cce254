// The interface end to end, in the real scene, driven only by a scripted finger on the controls
// where they are drawn: play and win levels, buy an upgrade in the shop, pick skins and buy a level
// on a weapon's ability card, look at locked skins, switch the language and see the words change,
// pause and resume. During play the built-in player moves the
// cow with its own finger. With MOO_UI_SHOTS set to a folder, each screen is saved there as a PNG.

#include "economy/CowAbilitiesComponent.h"
#include "economy/PlayerPrefInfo.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/PlayerWallet.h"
#include "economy/SaveFile.h"
#include "economy/SkinManager.h"
#include "economy/UnlockedSaveData.h"
#include "economy/WalletManager.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/StoredSettings.h"
#include "ui/UIAbilitiesPanel.h"
#include "ui/UIInteractableBuyButton.h"
#include "ui/UILockedPopup.h"
#include "ui/UIManager.h"
#include "ui/UIMultiplier.h"
#include "ui/UISkinButton.h"

#include "PlayedGameTest.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace moo::test {
namespace {

class InterfaceTest : public PlayedGameTest {
protected:
    explicit InterfaceTest(const std::function<void()>& beforeStart = {})
        : PlayedGameTest(5, *ShotsFolder() != 0, beforeStart) {}

    /// From the menu: play the next level and win it, the cow moved by the built-in player.
    void PlayAndWin(const std::string& shotPrefix) {
        Tap(Control("Main Menu", "Play"));
        CloseExplanations();
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::Gameplay; }, 3.f));
        // Pause with the HUD's control and resume from the pause screen, before the built-in
        // player puts its finger down.
        Tap(Control("Hud", "Pause"));
        ASSERT_EQ(Phase(), EGameState::Pause);
        Frames(30);
        Shot(shotPrefix + "pause");
        Tap(Control("Paused", "First"));
        ASSERT_EQ(Phase(), EGameState::Gameplay);
        // Without a player's limits: the level is to be won, whatever the seed.
        AutoplayPlayer bot(0, AutoplayPlayer::HumanLimits::None());
        FramesUntil([] { return false; }, 6.f, &bot);
        Shot(shotPrefix + "hud");
        const bool ended = FramesUntil([&] { return Phase() != EGameState::Gameplay; }, 240.f, &bot);
        ASSERT_TRUE(ended);
        bot.Step();  // off the screen: its finger comes up once play is over
        ASSERT_EQ(Phase(), EGameState::EndGame)
            << "the built-in player lost level " << Manager().PlayerProgression()->CurrentLevel();
        Frames(40);
        Shot(shotPrefix + "won");
        // Claim the run's coins, then back to the menu.
        Tap(Control("Level Won", "First"));
        Tap(Control("Level Won", "Menu"));
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 3.f));
        Frames(40);
    }
};

TEST_F(InterfaceTest, PlayWinShopPickAndChangeTheLanguageThroughTheControls) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Frames(40);
    Shot("en_menu");
    EXPECT_EQ(LabelOf(Control("Main Menu", "Play")), "Play level 1");

    // Win levels until the first damage level can be paid for.
    UIMultiplier* damage = Manager().GetUIManager()->damageMultiplierUI.Get();
    ASSERT_NE(damage, nullptr);
    for (int level = 1; level <= 6 && Manager().GetWalletManager()->FreeCurrency() < damage->Cost(); ++level)
        PlayAndWin(level == 1 ? "en_" : "later_");
    // The fifth level's reward chest comes up over the menu: it is opened first.
    if (FramesUntil([&] { return Shown("Chest Popup"); }, 2.f)) {
        Tap(Control("Chest Popup", "Open Button"));
        ASSERT_TRUE(FramesUntil([&] { return !Shown("Chest Popup"); }, 3.f));
    }
    const int level = Manager().PlayerProgression()->CurrentLevel();
    EXPECT_GT(level, 1);
    EXPECT_EQ(LabelOf(Control("Main Menu", "Play")), "Play level " + std::to_string(level));

    // The shop: buy the damage upgrade with its price button.
    Tap(Control("Main Menu", "Shop"));
    Frames(60);
    Shot("en_shop_upgrades");
    const int coins = Manager().GetWalletManager()->FreeCurrency();
    const int price = damage->Cost();
    ASSERT_GE(coins, price);
    EXPECT_EQ(damage->valueField->text, "Level 0");
    Tap(damage->Button());
    EXPECT_EQ(Manager().PlayerProgression()->ProgressionData().damageLevel, 1);
    EXPECT_EQ(Manager().GetWalletManager()->FreeCurrency(), coins - price);
    EXPECT_EQ(damage->valueField->text, "Level 1");

    Tap(Control("ShopPanel", "Close"));
    Frames(60);

    // The skins: pick the second cow; the check mark follows and its ability card comes up.
    Tap(Control("Main Menu", "Skins"));
    Frames(60);
    Shot("en_skins_cows");
    Tap(Control("Skins", "Unlocked", 1));
    EXPECT_EQ(StoredSettings::GetInt(PlayerPrefInfo::PlayerModelIndex, 0), 1);
    const auto skins = PanelNamed("Skins")->Object().GetComponentsInChildren<UISkinButton>(true);
    ASSERT_GE(skins.size(), 7u);
    EXPECT_FALSE(skins[0]->Highlighted());
    EXPECT_TRUE(skins[1]->Highlighted());
    EXPECT_TRUE(Shown("Abilities"));
    Frames(30);
    Shot("en_ability_cow");
    Tap(Control("Abilities", "Close"));

    Tap(Control("Skins", "Tab", 1));
    Frames(20);
    Shot("en_skins_weapons");
    Tap(Control("Skins", "Tab", 2));
    Frames(20);
    Shot("en_skins_backgrounds");
    Tap(Control("Skins", "Close"));
    Frames(60);

    // Settings: Russian, and every shown word changes at once.
    Tap(Control("Main Menu", "Settings"));
    Frames(30);
    Shot("en_settings");
    Tap(Control("Settings", "Русский"));
    Frames(10);
    Shot("ru_settings");
    EXPECT_EQ(LabelOf(Control("Main Menu", "Play")), "Играть: уровень " + std::to_string(level));
    Tap(Control("Settings", "Close"));
    Frames(40);
    Shot("ru_menu");
    Tap(Control("Main Menu", "Shop"));
    Frames(60);
    Shot("ru_shop_upgrades");
    EXPECT_EQ(damage->valueField->text, "Уровень 1");  // a hidden screen takes the words as it comes in
    Tap(Control("ShopPanel", "Close"));
    Frames(60);
    Tap(Control("Main Menu", "Skins"));
    Frames(60);
    Shot("ru_skins_cows");
    Tap(Control("Skins", "Locked", 4));  // the space cow: for sale from its level on
    Frames(30);
    Shot("ru_locked");
    EXPECT_EQ(Manager().GetUIManager()->lockedPopup->descriptionField->text, "Достигни уровня 15");
    EXPECT_EQ(Manager().GetUIManager()->lockedPopup->itemDescriptionText->text,
              Manager().GetSkinManager()->playerModelsData[4].abilities->Description());
    Tap(Control("Locked Item", "Close"));
    Tap(Control("Skins", "Tab", 1));
    Tap(Control("Skins", "Unlocked", 6));
    EXPECT_TRUE(Shown("Abilities"));
    Frames(30);
    Shot("ru_ability_weapon");
    Tap(Control("Abilities", "Close"));
    Tap(Control("Skins", "Close"));
    Frames(60);
    PlayAndWin("ru_");
}

/// A returning player with coins saved from earlier runs.
class ReturningPlayerTest : public InterfaceTest {
protected:
    ReturningPlayerTest()
        : InterfaceTest([] {
              SaveFile<PlayerWallet>("wtt.json").Save(PlayerWallet{0, 0, 600, 0, 1});
          }) {}

    WeaponAbilitiesComponent& Weapon(std::size_t index) {
        return *Manager().GetSkinManager()->weaponData.at(index).abilities;
    }
    int Coins() { return Manager().GetWalletManager()->FreeCurrency(); }
};

TEST_F(ReturningPlayerTest, AWeaponsCardBuysALevelAndALockedWeaponIsBoughtThroughItsCard) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Frames(40);
    ASSERT_EQ(Coins(), 600);
    Tap(Control("Main Menu", "Skins"));
    Frames(40);
    Tap(Control("Skins", "Tab", 1));

    // The blaster's card: one level of its damage track, paid from both balances.
    Tap(Control("Skins", "Unlocked", 6));
    ASSERT_TRUE(Shown("Abilities"));
    auto* card = TheScene().FindObjectOfType<UIAbilitiesPanel>(true);
    ASSERT_NE(card, nullptr);
    WeaponAbilitiesComponent& blaster = Weapon(0);
    const int price = blaster.WeaponUpNextFreeCost();
    ASSERT_EQ(blaster.WeaponUpNextPremiumCost(), 0);
    EXPECT_EQ(card->titleText->text, blaster.AbilitiyName());
    EXPECT_EQ(card->DamageLevelText->text, "0/10");
    EXPECT_EQ(card->costNextDamageLevelText->text, "<sprite=0>" + std::to_string(price));
    EXPECT_FALSE(card->upgradeAbilityButton->interactable);  // its ability track wants a gem too
    Frames(30);
    Shot("en_ability_weapon");
    Tap(Control("Abilities", "Upgrade", 0));
    EXPECT_EQ(blaster.CurrentWeaponLevel(), 1);
    EXPECT_EQ(Coins(), 600 - price);
    EXPECT_EQ(card->DamageLevelText->text, "1/10");
    Tap(Control("Abilities", "Close"));

    // A weapon behind a goal only says what the goal is.
    Tap(Control("Skins", "Locked", 8));
    ASSERT_TRUE(Shown("Locked Item"));
    UILockedPopup* locked = Manager().GetUIManager()->lockedPopup.Get();
    EXPECT_FALSE(locked->interactableButton->Object().ActiveSelf());
    EXPECT_EQ(locked->descriptionField->text, "Upgrade damage to level 0/10");
    Frames(30);
    Shot("en_locked_goal");
    Tap(Control("Locked Item", "Close"));

    // The twin is for sale: bought on its card, it is unlocked, kept, and can be picked.
    Tap(Control("Skins", "Locked", 7));
    ASSERT_TRUE(locked->interactableButton->Object().ActiveSelf());
    EXPECT_EQ(locked->interactableButton->costField->text, "<sprite=0> 400");
    Frames(30);
    Shot("en_locked_for_sale");
    Tap(Control("Locked Item", "Buy"));
    EXPECT_EQ(Coins(), 600 - price - 400);
    Frames(30);
    EXPECT_FALSE(Shown("Locked Item"));
    const auto skins = PanelNamed("Skins")->Object().GetComponentsInChildren<UISkinButton>(true);
    ASSERT_GE(skins.size(), 8u);
    EXPECT_TRUE(skins[7]->Unlocked());
    UnlockedSaveData saved;
    SaveFile<UnlockedSaveData>("ulk.json").Load(saved);
    ASSERT_TRUE(saved.unlocked.has_value());
    EXPECT_EQ(*saved.unlocked, (std::vector<std::int32_t>{4}));  // the twin's place in content/economy/unlocks.json
    Tap(Control("Skins", "Unlocked", 7));
    EXPECT_EQ(StoredSettings::GetInt(PlayerPrefInfo::WeaponModelIndex, 0), 1);
    EXPECT_TRUE(Shown("Abilities"));
    EXPECT_EQ(card->titleText->text, Weapon(1).AbilitiyName());
}

}  // namespace
}  // namespace moo::test
