/*
 * Checks the wallet's sums: what pickups add to the tally of a match, what the end of a level
 * pays, how many coins a death drops, and how balances are announced, limited and saved. Every
 * test starts the game scene. Where a result depends on a curve, the test puts a constant in its
 * place, so the expected number can be worked out by hand at any level. The tally of a match is
 * separate from the balances, which are set on their own and saved to "wtt.json".
 */
#include "game/core/GameFlowFixture.h"

#include "bonuses/CoinBehaviour.h"
#include "economy/SaveFile.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/tween/TweenManager.h"

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace moo::test {
namespace {

class WalletTest : public GameFlowFixture {
protected:
    void SetUp() override { StartGameScene(); }

    // The curve is replaced first and the upgrade call follows, so the wallet takes its multiplier
    // from the new curve. As the curve is constant, the upgrade level does not change the result.
    void CoinMultiplier(float value) {
        wallet->walletMultipliers.coinMultiplierCurve = Curve::Constant(value);
        wallet->UpgradeCoinMultiplier(false);
    }
    /// One coin kind and a pattern of one coin, so that a burst is one coin.
    void OneCoinBursts() {
        wallet->dropPool.coinTypes = {
            {Template("Coin", [](SceneObject& root) { root.AddComponent<CoinBehaviour>(); }), {}}};
        // The pattern's 0 is the index of the single entry in `coinTypes`.
        wallet->dropPool.drops = {{{0}}};
    }
    std::size_t Coins() const { return scene->FindObjectsOfType<CoinBehaviour>().size(); }
};

TEST_F(WalletTest, PickupsRoundTheirMultipliedValueUpOneByOne) {
    CoinMultiplier(1.5f);
    for (int i = 0; i < 30; ++i) wallet->CollectedCoin(1);
    EXPECT_EQ(wallet->MatchExtraCollected(), 60);  // each pickup: ceil(1.5) = 2
    wallet->Refresh();
    EXPECT_EQ(wallet->MatchExtraCollected(), 0);  // a new level's tally
    // One pickup of 30 is rounded once, 30 * 1.5 = 45, while thirty pickups of 1 came to 60 above.
    wallet->CollectedCoin(30);
    EXPECT_EQ(wallet->MatchExtraCollected(), 45);
}

TEST_F(WalletTest, TheEndOfLevelRewardInBothModes) {
    wallet->walletMultipliers.coinMultiplierLevelCurve = Curve::Constant(2.5f);  // rounds to the even 2
    // The tally is 10, so with the multiplier rounded to 2 the level pays 10 * 2 = 20 coins, and
    // 40 when doubled.
    for (int i = 0; i < 10; ++i) wallet->CollectedCoin(1);
    EXPECT_EQ(wallet->GetExtraCoinsCollected(), 20);
    EXPECT_EQ(wallet->GetExtraGemsCollected(), 0);
    wallet->SetDoubleIncrease(true);
    EXPECT_EQ(wallet->GetExtraCoinsCollected(), 40);

    // Endless from its first level 10 (Normal level 113) to level 15.
    PlayerProgression record = progression->ProgressionData();
    record.normalLevel = 113;
    progression->SetProgressionData(record);
    CoinMultiplier(1.5f);
    manager->SetGameMode(GameManager::EGameMode::Endless);
    ASSERT_EQ(manager->FirstEndlessLevel(), 10);
    // Five levels past the first Endless level 10. The reward grows with that distance, not with
    // the level number or the tally.
    progression->SetCurrentLevel(15);
    wallet->SetDoubleIncrease(false);
    EXPECT_EQ(wallet->GetExtraCoinsCollected(), 151);  // ceil(1.5 * 20.1 * 5)
    EXPECT_EQ(wallet->GetExtraGemsCollected(), 16);    // ceil(3.1 * 5)
    wallet->SetDoubleIncrease(true);
    EXPECT_EQ(wallet->GetExtraCoinsCollected(), 302);
    // Doubled after rounding: 15.5 gems become 16 and then 32, while doubling first would give 31.
    EXPECT_EQ(wallet->GetExtraGemsCollected(), 32);
}

TEST_F(WalletTest, ANormalBossLevelPaysItsMultiplierTimesOver) {
    wallet->walletMultipliers.coinMultiplierLevelCurve = Curve::Constant(2.f);
    wallet->walletMultipliers.bossLevelCoinMultiplier = 2.5f;
    // A tally of 10 and a multiplier of 2 pay 20 on an ordinary level, and the boss multiplier
    // makes that 20 * 2.5 = 50. The cases put levels 10 and 20 next to their ordinary neighbours 9
    // and 21.
    for (int i = 0; i < 10; ++i) wallet->CollectedCoin(1);
    struct Case {
        GameManager::EGameMode mode;
        int level;
        int coins;
    } const cases[] = {{GameManager::EGameMode::Normal, 9, 20},
                       {GameManager::EGameMode::Normal, 10, 50},
                       {GameManager::EGameMode::Normal, 20, 50},
                       {GameManager::EGameMode::Normal, 21, 20}};
    for (const Case& c : cases) {
        manager->SetGameMode(c.mode);
        progression->SetCurrentLevel(c.level);
        EXPECT_EQ(wallet->GetExtraCoinsCollected(), c.coins) << "level " << c.level;
    }
    // Endless pays by its own rule, boss level or not.
    PlayerProgression record = progression->ProgressionData();
    record.normalLevel = 113;
    progression->SetProgressionData(record);
    manager->SetGameMode(GameManager::EGameMode::Endless);
    // Level 20 pays the boss multiplier in Normal, so the same reward before and after changing
    // that multiplier shows that Endless ignores it.
    progression->SetCurrentLevel(20);
    const int endlessBoss = wallet->GetExtraCoinsCollected();
    wallet->walletMultipliers.bossLevelCoinMultiplier = 1.f;
    EXPECT_EQ(wallet->GetExtraCoinsCollected(), endlessBoss);
}

TEST_F(WalletTest, CoinAbilitiesAddWholeBurstsAndOneByTheirFraction) {
    OneCoinBursts();
    WeaponAbilitiesComponent weapon;
    // 2.3 means two extra bursts for certain and a third with a chance of 0.3, on top of the base
    // burst.
    weapon.waCoins = Curve::Constant(2.3f);
    SkinManager::WeaponData data;
    data.abilities = &weapon;
    manager->SetCurrentWeaponData(data);
    constexpr int deaths = 400;
    for (int i = 0; i < deaths; ++i) wallet->DropCoins(Vector3::Zero());
    const auto extraByChance = static_cast<int>(Coins()) - 3 * deaths;  // the base and two whole extra bursts
    // About 400 * 0.3 = 120 are expected. The limits 88 and 152 lie some 3.5 standard deviations
    // away, so chance alone rarely fails the test.
    EXPECT_GT(extraByChance, deaths * 0.22);
    EXPECT_LT(extraByChance, deaths * 0.38);

    // Without an ability: one burst per death.
    scene->FlushDestroyed();
    for (CoinBehaviour* coin : scene->FindObjectsOfType<CoinBehaviour>()) scene->DestroyImmediate(&coin->Object());
    // Empty data also drops the pointer to `weapon`, a local of this test.
    manager->SetCurrentWeaponData({});
    wallet->DropCoins(Vector3::Zero());
    EXPECT_EQ(Coins(), 1u);
}

TEST_F(WalletTest, BalancesAnnounceGainsAndAnOverflowStaysAtTheTop) {
    std::vector<std::string> events;
    wallet->OnGain.Add([&](std::string_view currency, int amount) {
        events.push_back(std::string(currency) + " +" + std::to_string(amount));
    });
    wallet->OnFreeValueChange.Add([&](int value) { events.push_back("coins " + std::to_string(value)); });
    wallet->SetFreeCurrency(10);
    wallet->SetFreeCurrency(4);  // spending announces only the balance
    wallet->SetPremiumCurrency(3);
    // A gain is announced before the new balance and carries the difference, not the total. The
    // gems show up only as a gain, as the other listener hears coins alone.
    EXPECT_EQ(events, (std::vector<std::string>{"Free +10", "coins 10", "coins 4", "Premium +3"}));

    wallet->SetFreeCurrency(INT_MAX);
    wallet->SetFreeCurrency(wallet->FreeCurrency() + 1 - 2);  // still in range
    EXPECT_EQ(wallet->FreeCurrency(), INT_MAX - 1);
    wallet->SetFreeCurrency(-7);  // what an overflowing addition leaves
    EXPECT_EQ(wallet->FreeCurrency(), 2147483647);
    wallet->SetExtraLives(-1);  // hearts are stored as given
    EXPECT_EQ(wallet->ExtraLives(), -1);
}

TEST_F(WalletTest, CoinsGatheredInPlayReachTheFileWithTheNextSave) {
    const std::filesystem::path file = wallet->SavePath();
    EXPECT_EQ(file, dataDir / "wtt.json");
    wallet->AutoSaveOnCoinChange(false);
    wallet->SetFreeCurrency(50);
    EXPECT_FALSE(std::filesystem::exists(file));  // not saved one by one during play
    // The record is written as one piece, so the 50 coins that were held back go to the file along
    // with the gem.
    wallet->SetPremiumCurrency(1);                // a gem change saves the whole record
    PlayerWallet saved;
    ASSERT_EQ(SaveFile<PlayerWallet>("wtt.json").Load(saved), ESaveOutcome::Success);
    EXPECT_EQ(saved.freeCurrency, 50);

    wallet->SetFreeCurrency(80);
    // Switching the automatic save on writes what is pending at once, without waiting for another
    // change of the balance.
    wallet->AutoSaveOnCoinChange(true);  // back at the menu: what play gathered is saved
    ASSERT_EQ(SaveFile<PlayerWallet>("wtt.json").Load(saved), ESaveOutcome::Success);
    EXPECT_EQ(saved.freeCurrency, 80);
}

TEST_F(WalletTest, ACollectedCoinFliesToTheCounterAndIsCreditedOnArrival) {
    OneCoinBursts();
    wallet->dropPool.coinTypes[0].objectTemplate = Template("Coin", [](SceneObject& root) {
        root.AddComponent<CoinBehaviour>([](CoinBehaviour& c) {
            // A value other than 1 tells a coin credited by its value from one that is merely
            // counted.
            c.value = 5;
            c.reachCounterTime = 0.5f;
        });
    });
    wallet->DropCoins({1.f, 2.f, 0.f});
    CoinBehaviour* coin = scene->FindObjectOfType<CoinBehaviour>();
    ASSERT_NE(coin, nullptr);
    coin->PickUp();
    coin->PickUp();  // once only
    // The tally grows at the pickup, the balance only when the coin arrives. The second PickUp
    // added nothing, or this would be 10.
    EXPECT_EQ(wallet->MatchExtraCollected(), 5);
    EXPECT_EQ(wallet->FreeCurrency(), 0);  // still in flight
    manager->BackToMainMenu();             // the level ends meanwhile
    // Forty steps of 1/60 s make about 0.67 s, enough for the flight of 0.5 s. The tweens are
    // moved by hand with that fixed step, so the result does not depend on real time.
    for (int i = 0; i < 40; ++i) {
        scene->Facility<TweenManager>().Update(1.f / 60.f, 1.f / 60.f);
        StepFrame();
    }
    EXPECT_EQ(wallet->FreeCurrency(), 5);
    // The coin is removed once it has been credited, so it cannot pay twice.
    EXPECT_EQ(scene->FindObjectOfType<CoinBehaviour>(), nullptr);
}

}  // namespace
}  // namespace moo::test
