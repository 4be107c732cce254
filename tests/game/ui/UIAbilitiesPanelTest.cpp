// The ability panel against the real wallet and ability assets: its price texts, when it opens, and
// buying the next level of each track.

#include "game/core/GameFlowFixture.h"

#include "economy/CowAbilitiesComponent.h"
#include "economy/SaveFile.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/storage/SavePackage.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "support/RandomKills.h"
#include "ui/UIAbilitiesPanel.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

TEST(UIAbilitiesPanelPriceText, CoinsThenGemsEachOnlyWhenPricedAndNothingAtTheMaximum) {
    struct Case {
        bool atMaximum;
        int coins;
        int gems;
        const char* text;
    };
    // The maximum wins over any prices, as the row with 250 and 5 gives an empty text. Where both
    // parts appear, three spaces separate them.
    for (const Case& c : {Case{false, 250, 5, "<sprite=0>250   <sprite=1>5"}, Case{false, 250, 0, "<sprite=0>250"},
                          Case{false, 0, 5, "<sprite=1>5"}, Case{true, 250, 5, ""},
                          Case{false, 1500, 12, "<sprite=0>1.5k   <sprite=1>12"}, Case{false, 0, 0, ""}})
        EXPECT_EQ(UIAbilitiesPanel::PriceText(c.atMaximum, c.coins, c.gems), c.text) << c.coins << " " << c.gems;
}

// Builds a small ability card by hand and feeds it a test weapon and a test cow with constant
// price curves, so that every level costs the same: 250 coins and 5 gems for weapon damage, 100
// coins for the weapon's ability, 2 gems for the cow's ability.
class UIAbilitiesPanelTest : public GameFlowFixture {
protected:
    void SetUp() override {
        StoredSettings::Open(dataDir / "settings.db");
        weapon.assetName = "TestGun";
        weapon.skinName = "Test Gun";
        // Two damage levels and one ability level are enough to reach both maximums within a few
        // purchases.
        weapon.maxWeaponLevel = 2;
        weapon.weaponUpFreeCost = Curve::Constant(250.f);
        weapon.weaponUpPremiumCost = Curve::Constant(5.f);
        weapon.maxAbilityLevel = 1;
        weapon.abilityUpFreeCost = Curve::Constant(100.f);
        weapon.abilityUpPremiumCost = Curve::Constant(0.f);
        cow.assetName = "TestCow";
        cow.skinName = "Test Cow";
        cow.maxAbilityLevel = 3;
        cow.abilityUpFreeCost = Curve::Constant(0.f);
        cow.abilityUpPremiumCost = Curve::Constant(2.f);
        StartGameScene();
        Scene::BuildScope build(*scene);
        SceneObject* holder = scene->CreateObject("Ability Card");
        holder->AddComponent<RectTransform>();
        SceneObject* card = holder->CreateChild("Abilities");
        card->AddComponent<RectTransform>();
        // Without an animation the card opens and closes at once, so Open() can be asked right
        // after an event.
        card->AddComponent<UIPanel>([](UIPanel& p) { p.animation = UIPanel::EAnimation::None; });
        // The card starts closed. The UIAbilitiesPanel sits on the holder above it, so switching
        // the card off does not switch off the component that has to open it.
        card->SetActive(false);
        auto text = [&](const char* name) {
            SceneObject* o = card->CreateChild(name);
            o->AddComponent<RectTransform>();
            return o->AddComponent<UIText>();
        };
        auto button = [&](const char* name) {
            SceneObject* o = card->CreateChild(name);
            o->AddComponent<RectTransform>();
            o->AddComponent<UIImage>();
            return o->AddComponent<UIButton>();
        };
        damageRow = card->CreateChild("Damage Track");
        panel = holder->AddComponent<UIAbilitiesPanel>([&](UIAbilitiesPanel& p) {
            p.weaponImage = card->CreateChild("Picture")->AddComponent<UIImage>();
            p.titleText = text("Title");
            p.descriptionText = text("Description");
            p.DamageLevelText = text("Damage Level");
            p.AbilityLevelText = text("Ability Level");
            p.costNextDamageLevelText = text("Damage Price");
            p.costNextAbilityLevelText = text("Ability Price");
            p.upgradeLeftButton = button("Upgrade Damage");
            p.upgradeLeftText = text("Upgrade Caption");
            p.upgradeAbilityButton = button("Upgrade Ability");
            p.damageTrack = damageRow;
        });
    }
    void TearDown() override { StoredSettings::Close(); }

    /// The skins part's pick of a weapon: the current weapon, then the event.
    void PickWeapon() {
        SkinManager::WeaponData data;
        data.abilities = &weapon;
        data.buttonSprite = "weapon/blaster";
        // The event carries no data, so the current weapon has to be set before it is raised;
        // otherwise listeners would find the previous pick.
        manager->SetCurrentWeaponData(data);
        manager->OnChangeWeapon.Invoke();
    }
    void PickCow() {
        SkinManager::PlayerData data;
        data.abilities = &cow;
        data.buttonSprite = "cow/cow_full";
        data.buttonColor = Color{0.8f, 0.6f, 0.4f, 1.f};
        manager->SetCurrentCowData(data);
        manager->OnChangeCowSkin.Invoke();
    }
    // The panel does not follow the wallet, so tests set the balances before they pick a weapon or
    // cow.
    void Balances(int coins, int gems) {
        wallet->SetFreeCurrency(coins);
        wallet->SetPremiumCurrency(gems);
    }
    // The panel is looked up below the holder on each call and used without a null check, so the
    // card has to stay a child of the holder.
    bool Open() const { return panel->Object().GetComponentInChildren<UIPanel>(true)->IsVisible(); }
    /// The cow picked, with gems for its ability and levels to buy for as long as they last, nothing saved
    /// yet (so that no save thread runs before a fork); false when other threads run already.
    bool ReadyToBuyForever(int gems) {
        StepFrame();
        // A fork copies only the calling thread. A lock held by another thread would stay locked
        // in the child for good, so the tests that fork give up here.
        if (!SingleThreaded()) return false;
        // At 2 gems a level the gems pay for only half as many levels as this maximum, so the
        // maximum never ends the buying.
        cow.maxAbilityLevel = gems;
        // Starts from a copy of the wallet's record and changes the gems alone, leaving its other
        // fields as they were.
        PlayerWallet start = wallet->Record();
        start.premiumCurrency = gems;
        wallet->SetPlayerWallet(start);
        PickCow();
        return true;
    }

    WeaponAbilitiesComponent weapon;
    CowAbilitiesComponent cow;
    UIAbilitiesPanel* panel = nullptr;
    SceneObject* damageRow = nullptr;
};

TEST_F(UIAbilitiesPanelTest, APickedWeaponShowsBothTracksWithTheirPrices) {
    StepFrame();
    // 300 coins and 4 gems cover the coin part of both tracks but not the 5 gems of a damage
    // level, so just one of the two buttons may be enabled.
    Balances(300, 4);
    PickWeapon();
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->titleText->text, "Test Gun");
    EXPECT_EQ(panel->weaponImage->sprite, "weapon/blaster");
    EXPECT_EQ(panel->upgradeLeftText->text, Localize(WordIDs::UpgradeWeaponDamageID));
    EXPECT_EQ(panel->DamageLevelText->text, "0/2");
    EXPECT_EQ(panel->AbilityLevelText->text, "0/1");
    EXPECT_EQ(panel->costNextDamageLevelText->text, "<sprite=0>250   <sprite=1>5");
    EXPECT_EQ(panel->costNextAbilityLevelText->text, "<sprite=0>100");
    EXPECT_FALSE(panel->upgradeLeftButton->interactable);  // one gem short
    EXPECT_TRUE(panel->upgradeAbilityButton->interactable);
    EXPECT_TRUE(damageRow->ActiveSelf());
}

TEST_F(UIAbilitiesPanelTest, BuyingALevelPaysBothCurrenciesAndTheMaximumClosesTheTrack) {
    StepFrame();
    // The balances are chosen to run out exactly: 600 coins and 10 gems become 350 and 5, then 100
    // and 0 after two damage levels, and the last 100 coins pay for the ability.
    Balances(600, 10);
    PickWeapon();
    panel->UpgradeDamage();
    EXPECT_EQ(weapon.CurrentWeaponLevel(), 1);
    // The level is in the settings as soon as the purchase returns, under a key built from the
    // asset name and not the displayed name.
    EXPECT_EQ(StoredSettings::GetInt("Weapon_TestGun", 0), 1);
    EXPECT_EQ(wallet->FreeCurrency(), 350);
    EXPECT_EQ(wallet->PremiumCurrency(), 5);
    EXPECT_EQ(panel->DamageLevelText->text, "1/2");
    EXPECT_TRUE(panel->upgradeLeftButton->interactable);
    panel->UpgradeDamage();
    EXPECT_EQ(panel->DamageLevelText->text, "2/2");
    EXPECT_EQ(panel->costNextDamageLevelText->text, "");
    EXPECT_FALSE(panel->upgradeLeftButton->interactable);
    EXPECT_EQ(wallet->FreeCurrency(), 100);
    EXPECT_EQ(wallet->PremiumCurrency(), 0);

    // A track at its maximum does not close the other one: the ability can still be bought.
    panel->UpdagradeAbility();
    EXPECT_EQ(weapon.CurrentAbilityLevel(), 1);
    EXPECT_EQ(wallet->FreeCurrency(), 0);
    EXPECT_FALSE(panel->upgradeAbilityButton->interactable);
}

TEST_F(UIAbilitiesPanelTest, KillsAtRandomMomentsOfBuyingLeaveThePaymentAndTheLevelBothOrNeither) {
    constexpr int Gems = 1000000;
    constexpr int Price = 2;  // gems a level of the cow's ability
    if (!ReadyToBuyForever(Gems))
        GTEST_SKIP() << "run this test in a process of its own: it forks, and other threads run";
    const std::filesystem::path settings = dataDir / "settings.db";
    int bought = 0;
    KillAtRandomMoments(
        100, 30000, 20270102,
        [&, opened = false](int) mutable {
            // The child's own connection to the settings, as a new process of the game has.
            if (!opened) StoredSettings::Open(settings);
            opened = true;
            panel->UpdagradeAbility();
            // Gives the save thread its turn after every purchase, so that kills can also fall
            // into the writing of the wallet.
            SaveThread::Instance().Update();
            ::usleep(100);
        },
        [&](int kill, int) {
            // The next start: whatever a crash left half written is completed before anything is read.
            StoredSettings::Open(settings);
            const int level = StoredSettings::GetInt(cow.AbilityKey(), 0);
            // Stays empty when the child was killed before any wallet file was written; the
            // balance is then still the starting one. The value is used right after Load, so the
            // callback must have run by the time Load returns.
            std::optional<PlayerWallet> paid;
            SavePackage::Load<PlayerWallet>(
                wallet->SavePath(),
                [&](std::optional<PlayerWallet> record, ESaveOutcome outcome, const std::string& message) {
                    EXPECT_NE(outcome, ESaveOutcome::Error) << message;
                    paid = record;
                },
                true);
            const int gems = paid ? paid->premiumCurrency : Gems;
            // Every level on disk must have cost exactly 2 gems: with level 7, 999986 gems must be
            // left. Fewer would mean a payment without its level, more a level without its
            // payment.
            ASSERT_EQ(gems + Price * level, Gems) << "after kill " << kill << ": ability level " << level;
            // Remembers the highest level seen, for the check after the last kill.
            bought = std::max(bought, level);
            // The next run goes on from what is on disk.
            cow.abilityLevel = level;
            // The parent's memory is what the next child inherits, so the level and the wallet are
            // both set back to the state found on disk.
            if (paid) wallet->SetPlayerWallet(*paid);
        });
    // If every kill came before the first purchase, the balance check would pass without testing
    // anything; this makes sure that levels really were bought.
    EXPECT_GT(bought, 10) << "few levels were ever bought";
}

TEST_F(UIAbilitiesPanelTest, AKillRightAfterThePaymentIsRenamedLeavesThePaymentAndTheLevelTogether) {
    constexpr int Gems = 1000;
    if (!ReadyToBuyForever(Gems))
        GTEST_SKIP() << "run this test in a process of its own: it forks, and other threads run";
    const std::filesystem::path settings = dataDir / "settings.db";
    for (int kill = 0; kill < 20; ++kill) {
        // Taken in the parent before the child exists, so it is the level this round starts from.
        const int before = cow.CurrentAbilityLevel();
        // The wallet is written first; the kill comes as the settings' transaction is about to begin.
        const EAimedKill aimed = KillAtFirstCall("open,openat", settings.string() + "-journal", [&] {
            StoredSettings::Open(settings);
            panel->UpdagradeAbility();
            SaveThread::Instance().Flush();
        });
        // Without a tracer the kill cannot be aimed, so the test is skipped; any result other than
        // a kill at the awaited call is a failure.
        if (aimed == EAimedKill::NoTracer) GTEST_SKIP() << "strace cannot attach to a child here";
        ASSERT_EQ(aimed, EAimedKill::Killed) << "kill " << kill;
        // The child died before its settings were written, so the bought level can only get there
        // while the settings are opened. Opening therefore has to come before both reads.
        StoredSettings::Open(settings);
        const int level = StoredSettings::GetInt(cow.AbilityKey(), 0);
        PlayerWallet paid;
        SaveFile<PlayerWallet>("wtt.json").Load(paid);
        ASSERT_EQ(level, before + 1) << "kill " << kill << ": the bought level is on disk";
        // Twenty rounds at 2 gems use 40 of the 1000, so the balance never stops a purchase.
        ASSERT_EQ(paid.premiumCurrency + 2 * level, Gems) << "kill " << kill << ": and its price paid";
        // The next child inherits this state, so each round buys exactly one level on top of the
        // last.
        cow.abilityLevel = level;
        wallet->SetPlayerWallet(paid);
    }
}

TEST_F(UIAbilitiesPanelTest, AStalePanelCannotOverdrawTheWallet) {
    StepFrame();
    Balances(300, 5);
    PickWeapon();
    ASSERT_TRUE(panel->upgradeLeftButton->interactable);
    wallet->SetPremiumCurrency(4);  // spent elsewhere; the panel does not listen to the wallet
    // The button still looks enabled, so the purchase has to check the balance anew. The coins
    // must stay at 300 as well: a price in two currencies is paid in full or not at all.
    panel->UpgradeDamage();
    EXPECT_EQ(weapon.CurrentWeaponLevel(), 0);
    EXPECT_EQ(wallet->FreeCurrency(), 300);
    EXPECT_EQ(wallet->PremiumCurrency(), 4);
}

TEST_F(UIAbilitiesPanelTest, ALevelStoredPastTheMaximumIsNeverPaidFor) {
    StepFrame();
    // A level above the maximum must count as being at the maximum; a test for equality alone
    // would go on selling.
    weapon.weaponLevel = 3;  // the asset's maximum came down to 2
    Balances(1000, 50);
    PickWeapon();
    EXPECT_EQ(panel->costNextDamageLevelText->text, "");
    EXPECT_FALSE(panel->upgradeLeftButton->interactable);
    // Calls the purchase directly, past the disabled button, to show that the purchase itself
    // refuses.
    panel->UpgradeDamage();
    EXPECT_EQ(wallet->FreeCurrency(), 1000);
    EXPECT_EQ(weapon.CurrentWeaponLevel(), 3);
}

TEST_F(UIAbilitiesPanelTest, ACowShowsOnlyItsAbilityTrackInItsOwnColours) {
    StepFrame();
    // Exactly the price of one level, so the button must be enabled with nothing to spare.
    Balances(0, 2);
    PickCow();
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->upgradeLeftText->text, Localize(WordIDs::UpgradeSkinID));
    EXPECT_FALSE(damageRow->ActiveSelf());  // the cow has no damage track
    EXPECT_EQ(panel->costNextAbilityLevelText->text, "<sprite=1>2");
    EXPECT_TRUE(panel->upgradeAbilityButton->interactable);
    EXPECT_EQ(panel->weaponImage->color, (Color{0.8f, 0.6f, 0.4f, 1.f}));
}

TEST_F(UIAbilitiesPanelTest, ItStaysClosedWithTheShopOpenOutsideTheMenuOrWithoutAbilities) {
    StepFrame();
    // An active object at this place in the scene is enough to count as an open shop; it needs no
    // shop component.
    SceneObject* shop = scene->CreateObject("Canvas")->CreateChild("ShopPanel");
    PickWeapon();
    EXPECT_FALSE(Open());
    // With the shop closed, the phase is the only reason left for the card to stay shut at the
    // next check.
    shop->SetActive(false);
    manager->ChangeState(EGameState::Gameplay);
    PickWeapon();
    EXPECT_FALSE(Open());
    manager->ChangeState(EGameState::MainMenu);
    // Empty weapon data has no abilities, so there is nothing to show even though the menu is open
    // and the shop closed.
    manager->SetCurrentWeaponData(SkinManager::WeaponData{});
    manager->OnChangeWeapon.Invoke();
    EXPECT_FALSE(Open());
    // With all three obstacles gone the same pick opens the card, which shows that it was these
    // that kept it closed before.
    PickWeapon();
    EXPECT_TRUE(Open());
}

}  // namespace
}  // namespace moo::test
